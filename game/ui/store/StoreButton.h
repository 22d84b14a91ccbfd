#pragma once
// The game screen's store button: the ticket balance beside the ticket picture. A change by
// spending bounces it (UpdateUI(true)); below Define::TicketShortageAlaramValue tickets its
// caption pulses red. Pressing it opens the store (the game screen binds the click). Built by
// Build() under the game screen's title bar; the node is named "StoreButton".
#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ui/Button.h"
#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/shell/ScreenContext.h"

namespace vantor::ui {

class StoreButton : public engine::Component, public IStoreButton {
 public:
  static constexpr engine::Color kAlarmColor{255, 0, 0, 255};
  static constexpr engine::Color kNormalColor{0, 0, 0, 255};

  static StoreButton& Build(engine::Node& parent, const ScreenContext& context);
  // The ticket picture: the context's sprite "ic_ticket", else the UI resource of that name.
  static engine::SpritePtr TicketPicture(const ScreenContext& context);

  vantor::UIExtension::Button* button = nullptr;
  engine::Color m_btn_color{0, 0, 0, 255};

  // Takes the button of the node when none was set; shows the balance.
  void Initialize();
  // Shows the balance: at once, or with the bounce when ani; pulses red while it is low.
  void UpdateUI(bool ani) override;
  void OnEnable() override { UpdateUI(false); }

  // The balance as the caption shows it, and whether the red pulse runs.
  const std::string& Caption() const;
  bool Alarming() const { return alarming_; }

 private:
  void SetCaptionToBalance();
  engine::ui::Text* Caption_() const { return button ? button->text : nullptr; }

  engine::tween::TweenHandle _animationSequence;
  engine::tween::TweenHandle pulse_;
  bool alarming_ = false;
};

}  // namespace vantor::ui
