#pragma once
// Stands in for the ticket store until it exists: a full-screen panel that says "Store", shows
// the ticket balance and closes with its button. Build() makes it (hidden) under a parent; the
// panel made last and not yet destroyed is Get().
#include "engine/node/Component.h"
#include "engine/node/Node.h"

namespace engine::ui { class Text; }

namespace vantor::UIExtension {

class StorePlaceholderPanel : public engine::Component {
 public:
  static StorePlaceholderPanel* Get();
  // Builds the panel, hidden, as the last child of parent (drawn above its siblings).
  static StorePlaceholderPanel& Build(engine::Node& parent);

  ~StorePlaceholderPanel() override;

  // Shows the panel with the current balance.
  void Show();
  void Close();
  bool IsShowing() const;
  // The balance line as shown.
  const std::string& BalanceText() const { return balance_; }
  // Taps the close button (what the button's click does).
  void OnCloseButton() { Close(); }

 private:
  engine::ui::Text* balanceLabel_ = nullptr;
  std::string balance_;
};

}  // namespace vantor::UIExtension
