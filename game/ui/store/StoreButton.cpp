/*
 * Builds the ticket balance button and keeps its caption, bounce and low-balance pulse up to date.
 * Each refresh reads the balance from DataManager, so callers change the stored amount first and
 * then call UpdateUI. The bounce and the pulse are separate tweens with a handle each, so one can
 * be restarted while the other goes on.
 */
#include "game/ui/store/StoreButton.h"

#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Image.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"

namespace vantor::ui {

namespace tw = engine::tween;
using vantor::global::Define;
using vantor::util::DataManager;

StoreButton& StoreButton::Build(engine::Node& parent, const ScreenContext& context) {
  engine::Node& root = parent.CreateChild("StoreButton");
  engine::RectTransform& t = root.Transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta({240, 96});
  auto& background = root.AddComponent<engine::ui::Image>();
  background.SetColor({255, 255, 255, 255});
  auto& btn = root.AddComponent<vantor::UIExtension::Button>();
  btn.SetTargetGraphic(&background);
  btn.colorOnNormal = {255, 244, 214, 255};
  btn.colorOnPressed = {230, 214, 170, 255};

  engine::Node& icon = root.CreateChild("TicketIcon");
  icon.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  icon.Transform().SetPivot({0, 0.5f});
  icon.Transform().SetAnchoredPosition({12, 0});
  icon.Transform().SetSizeDelta({72, 72});
  auto& iconImage = icon.AddComponent<engine::ui::Image>();
  // The picture takes no raycasts, so a tap on it reaches the button's background.
  iconImage.SetRaycastTarget(false);
  iconImage.SetSprite(TicketPicture(context));
  iconImage.SetPreserveAspect(true);

  engine::Node& caption = root.CreateChild("Text");
  caption.Transform().SetAnchors({0, 0}, {1, 1});
  // The caption is 144 wide (240 - 96) and moved right, since the picture takes x 12 to 84.
  caption.Transform().SetSizeDelta({-96, 0});
  caption.Transform().SetAnchoredPosition({42, 0});
  btn.text = &engine::ui::AddLabel(caption, 44, kNormalColor);

  auto& store = root.AddComponent<StoreButton>();
  store.button = &btn;
  // Needs button and its text set above: the caption is reached through them, and without them
  // nothing would be shown.
  store.Initialize();
  return store;
}

engine::SpritePtr StoreButton::TicketPicture(const ScreenContext& context) {
  if (context.sprites)
    if (engine::SpritePtr sprite = context.sprites("ic_ticket")) return sprite;
  engine::Resources* resources = engine::Resources::Current();
  // With no current Resources the result is null, and the button is built without a picture.
  return resources ? resources->LoadSprite("UI/ic_ticket") : nullptr;
}

void StoreButton::Initialize() {
  if (!button) button = GetNode().GetComponent<vantor::UIExtension::Button>();
  SetCaptionToBalance();
  if (engine::ui::Text* text = Caption_()) m_btn_color = text->GetColor();
}

const std::string& StoreButton::Caption() const {
  static const std::string none;
  engine::ui::Text* text = Caption_();
  return text ? text->GetText() : none;
}

void StoreButton::SetCaptionToBalance() {
  if (engine::ui::Text* text = Caption_()) text->SetText(std::to_string(DataManager::GetTicketAmount()));
}

void StoreButton::UpdateUI(bool ani) {
  // Without the bounce the caption changes at once. With it the old number stays until the button
  // is at its largest.
  if (!ani) SetCaptionToBalance();
  if (tw::Tween* running = _animationSequence.Get()) running->Kill();
  if (ani) {
    engine::Node& node = GetNode();
    tw::Sequence& bounce = tw::MakeSequence();
    bounce.Append(tw::Scale(node, 1.2f, 0.1).SetEase(engine::tween::Ease::Linear));
    // The handle lets the callback do nothing if the component is gone by the time the sequence
    // gets there.
    auto setCaption = [handle = engine::ComponentHandle<StoreButton>(this)] {
      if (StoreButton* self = handle.Get()) self->SetCaptionToBalance();
    };
    bounce.AppendCallback(std::move(setCaption));
    bounce.AppendInterval(0.2);
    // Timeline: 0.1 s growing to 1.2, the caption changes, 0.2 s hold, 0.2 s back to 1.0, so 0.5 s
    // in all.
    bounce.Append(tw::Scale(node, 1.0f, 0.2).SetEase(engine::tween::Ease::Linear));
    bounce.SetLink(node.GetHandle().Id());
    _animationSequence = bounce.GetHandle();
  }
  engine::ui::Text* text = Caption_();
  if (!text) return;
  // Tested on the stored balance, not the caption, so the pulse can start while a bounce still
  // shows the old number.
  const bool low = DataManager::GetTicketAmount() < Define::TicketShortageAlaramValue;
  if (low && alarming_ && pulse_.Get()) return;  // the pulse already runs
  // Reached when the balance crossed the limit or the pulse is gone. An old pulse must end first,
  // or it would go on colouring the text.
  if (tw::Tween* pulse = pulse_.Get()) pulse->Kill();
  alarming_ = low;
  if (low) {
    pulse_ = tw::ColorTo(*text, kAlarmColor, 1.5).SetEase(engine::tween::Ease::Linear).SetDelay(0.5)
                 .SetLoops(-1, engine::tween::LoopType::Yoyo).GetHandle();
  } else {
    // The stopped pulse can leave the caption partly red, so the normal colour is set again.
    text->SetColor(kNormalColor);
  }
}

}  // namespace vantor::ui
