#pragma once
// The settings screen's credits panel: OnVisibilityChanged(true) slides it in from one panel
// height above in 0.3 s with the credits text, OnVisibilityChanged(false) slides it away and
// hides it; the back key (OnEscClick) slides it away while it shows.
//
// Ownership: built under the game screen's panel root; the settings screen opens it.
#include "game/ui/shell/GamePanel.h"

namespace engine::ui { class Text; }

namespace vantor::ui {

class CreditUIComponent : public GamePanel {
 public:
  static CreditUIComponent& Build(engine::Node& parent);

  float contentPadding = 200.0f;
  static constexpr float kSlideSeconds = 0.3f;

  void OnVisibilityChanged(bool isVisible);
  void Initialize(GameUIComponent& game) override;
  bool OnEscClick() override;
  void Close() override;
  bool IsOpen() const override { return m_IsVisible; }
  std::string PanelName() const override { return "CreditUIComponent"; }

 private:
  float Height() const;

  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* contentText = nullptr;
  bool m_IsVisible = false;
};

}  // namespace vantor::ui
