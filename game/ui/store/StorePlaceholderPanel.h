#pragma once
// Stands in for the ticket store until it exists: a full-screen panel that says "Store", shows
// the ticket balance and closes with its button or the back key. Build() makes it (hidden) under
// a parent; the panel made last and not yet destroyed is Get(). While it shows, the game screen
// has no focus.
#include "game/ui/shell/GamePanel.h"

namespace engine::ui { class Text; }

namespace vantor::UIExtension {

class StorePlaceholderPanel : public vantor::ui::GamePanel {
 public:
  static StorePlaceholderPanel* Get();
  // Builds the panel, hidden, as the last child of parent (drawn above its siblings).
  static StorePlaceholderPanel& Build(engine::Node& parent);

  ~StorePlaceholderPanel() override;

  // Shows the panel with the current balance.
  void Show();
  void Open() { Show(); }
  void Close() override;
  bool IsShowing() const;
  void Initialize(vantor::ui::GameUIComponent& game) override;
  bool OnEscClick() override;
  // The balance line as shown.
  const std::string& BalanceText() const { return balance_; }
  // Taps the close button (what the button's click does).
  void OnCloseButton() { Close(); }

 private:
  engine::ui::Text* balanceLabel_ = nullptr;
  vantor::ui::GameUIComponent* game_ = nullptr;
  std::string balance_;
};

}  // namespace vantor::UIExtension
