/*
 * Fills in a choice button's cost badge and shows it only for a positive cost.
 */
#include "game/story/SelectCellCost.h"

#include <string>

#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantor::ui {

void SelectCellCost::Awake() {
  if (!m_ticketImg) m_ticketImg = GetNode().GetComponentInChildren<engine::ui::Image>(true);
  if (!m_text) m_text = GetNode().GetComponentInChildren<engine::ui::Text>(true);
}

void SelectCellCost::SetData(int _param, int _cost) {
  if (_param != m_Value) return;
  // Hidden first, so a cost of 0 or less also clears a badge left showing by an earlier record.
  GetNode().SetActive(false);
  if (_cost > 0) GetNode().SetActive(true);
  if (m_text) m_text->SetText("-" + std::to_string(_cost));
}

}  // namespace vantor::ui
