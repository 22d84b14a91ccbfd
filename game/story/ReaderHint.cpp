/*
 * Builds the hint once, hidden, and afterwards reaches it only through a node handle. Show and
 * Showing therefore do nothing, or report false, once the node is gone.
 */
#include "game/story/ReaderHint.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/StringTable.h"

namespace vantor::ui {

ReaderHint::ReaderHint(engine::Node& parent, const ChatCellStyle& style) {
  engine::Node& pill = parent.CreateChild("Reader Hint");
  pill.Transform().SetAnchors({0.5f, 0}, {0.5f, 0});
  pill.Transform().SetPivot({0.5f, 0});
  pill.Transform().SetAnchoredPosition({0, kBottomGap});
  pill.Transform().SetSizeDelta({kWidth, kHeight});
  auto& back = pill.AddComponent<engine::ui::Image>();
  back.SetColor(style.systemPill);
  back.SetRaycastTarget(false);
  engine::Node& label = pill.CreateChild("Text");
  label.Transform().SetStretch();
  engine::ui::AddLabel(label, kFontSize, style.nameInk);
  pill.SetActive(false);
  node_ = pill.GetHandle();
}

void ReaderHint::Show(bool on, Manager::FontManager* fonts) {
  engine::Node* pill = node_.Get();
  if (!pill) return;
  if (on) {
    // The text is looked up on every showing, so a language change appears the next time. The pill
    // may still be inactive here, as it is activated only after its text and font are set.
    if (auto* text = pill->GetComponentInChildren<engine::ui::Text>(true)) {
      text->SetText(Manager::StringTable().Lang(vantor::global::Define::TAP_TO_CONTINUE).content);
    }
    if (fonts) fonts->ChangeFont(pill);
  }
  pill->SetActive(on);
}

bool ReaderHint::Showing() const {
  const engine::Node* pill = node_.Get();
  // Also false when the pill is on but a parent node is hidden.
  return pill && pill->ActiveInHierarchy();
}

}  // namespace vantor::ui
