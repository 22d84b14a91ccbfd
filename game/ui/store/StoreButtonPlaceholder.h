#pragma once
// Stands in for the store button until the store exists: the ticket picture and the balance in
// the title bar; a tap opens the store (the shell's service). UpdateUI shows the balance again.
#include <functional>

#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "game/ui/shell/GameUIComponent.h"

namespace engine::ui { class Text; }

namespace vantor::UIExtension {

class StoreButtonPlaceholder : public engine::Component, public vantor::ui::IStoreButton {
 public:
  // Builds the button named "StoreButton" filling parent; onClick opens the store.
  static StoreButtonPlaceholder& Build(engine::Node& parent, std::function<void()> onClick);
  void UpdateUI(bool ani) override;
  void OnEnable() override { UpdateUI(false); }

 private:
  engine::ui::Text* balance_ = nullptr;
};

}  // namespace vantor::UIExtension
