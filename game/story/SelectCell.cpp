#include "game/story/SelectCell.h"

#include <algorithm>

#include "engine/node/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/ChatText.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChoiceCost.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SelectCellCost.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

void SelectCell::Initialize(ChatUIComponent* component) {
  ChatCellView::Initialize(component);
  m_ActionCB = nullptr;
}

void SelectCell::SetData(int index, float& height) {
  id = index;
  height = 0;
  selectId = -1;
  const ChatData* r = DataBaseManager::Ins().GetChatData(index);
  if (!r) return;
  // The choice texts, with no-break spaces when asked.
  std::vector<std::string> parts = ChatText::Choices(*r);
  if (m_nbsp) {
    for (std::string& part : parts) part = NormalDialogCell::NoBreakSpaces(part);
  }
  float y = contentPaddingHeight / 2;
  for (size_t i = 0; i < parts.size(); ++i) y = y + contentPaddingHeight / 2 + LayoutButton(i, parts[i], y);
  height = y;
  m_ChatData = index;
  m_costList = ChoiceCost::CostList(*r);
  for (size_t k = 0; k < buttons.size(); ++k) {
    if (buttons[k].cost) buttons[k].cost->SetData(static_cast<int>(k), ChoiceCost::BadgeCost(m_costList, static_cast<int>(k)));
  }
}

float SelectCell::LayoutButton(size_t i, const std::string& text, float y) {
  if (i >= buttons.size() || !buttons[i].button || !buttons[i].label) return 0;
  const ChoiceButton& b = buttons[i];
  auto* label = b.label->GetComponent<engine::ui::Text>();
  if (!label) return 0;
  label->SetText(text);
  const auto metrics = engine::text::TextSystem::Instance().Measure(text, label->Style(), maxTextWidth);
  const engine::Vec2 textSize{std::min(metrics.preferredWidth, maxTextWidth), metrics.preferredHeight};
  b.label->Transform().SetSizeDelta(textSize);
  // One column of equal buttons: every button is as wide as the widest text allows, so two to
  // four choices stack evenly; the height still follows each text.
  const engine::Vec2 size{maxTextWidth + textPadding.x, textSize.y + textPadding.y};
  engine::RectTransform& t = b.button->GetNode().Transform();
  t.SetSizeDelta(size);
  t.SetAnchoredPosition({defaultAnchorPositionX, -(size.y / 2 + y)});
  b.button->GetNode().SetActive(true);
  b.button->SetInteractable(true);
  return size.y;
}

void SelectCell::SetPressable(bool on) {
  for (const ChoiceButton& b : buttons)
    if (b.button) b.button->SetInteractable(on);
}

int SelectCell::GetCostByButtonCallBackIndex(int _type, int _btn_index) const {
  return ChoiceCost::GetCostByButtonCallBackIndex(_type, m_costList, _btn_index);
}

void SelectCell::OnClick(int selectIndex) {
  const ChatData* r = DataBaseManager::Ins().GetChatData(m_ChatData);
  if (!r || !Component) return;
  // The click sound, the locked buttons, a shortage's message and store, the spending and the
  // interstitial are the choice flow's; the cell only says how to lock itself and go on.
  // The hooks may run after the cell is gone (a message or an advertisement that closes later
  // than a chapter change): they hold the cell by handle and then do nothing.
  ChoiceCost::PressHooks hooks;
  engine::ComponentHandle<SelectCell> self(this);
  hooks.setPressable = [self](bool on) {
    if (SelectCell* cell = self.Get()) cell->SetPressable(on);
  };
  hooks.continueToNextId = [self](int index) {
    SelectCell* cell = self.Get();
    if (!cell) return;
    cell->selectId = index;
    cell->DoOnInterstitialAdClosed();
  };
  ChoiceCost::OnClick(*r, selectIndex, std::move(hooks));
}

void SelectCell::DoOnInterstitialAdClosed() {
  if (selectId == -1 || !Component) return;
  const int index = selectId;
  selectId = -1;
  Component->StartContinueToNextId(index);
}

engine::Color SelectCell::PulseHighlight(engine::Color c) {
  auto lift = [](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * 22 / 100); };
  return {lift(c.r), lift(c.g), lift(c.b), c.a};
}

void SelectCell::OnVisibilityChanged() {
  engine::tween::TweenManager* tweens = engine::tween::TweenManager::CurrentOrNull();
  for (const ChoiceButton& b : buttons) {
    auto* image = b.button ? b.button->GetNode().GetComponent<engine::ui::Image>() : nullptr;
    if (!image) continue;
    engine::tween::Kill(*image);
    image->SetColor(buttonColor);
    if (Active() && tweens) {
      // The pulse brightens towards white and back: a greyed button would read as disabled.
      // A slow colour pulse looks the same at 20 steps a second, and the window rests between.
      image->SetColor(PulseHighlight(buttonColor));
      engine::tween::ColorTo(*image, buttonColor, 1.0).SetLoops(-1, engine::tween::LoopType::Yoyo).SetStepRate(20);
    }
  }
}

}  // namespace vantor::ui
