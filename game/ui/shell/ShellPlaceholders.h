#pragma once
// The tabs and panels the game screen shows until their own screens exist: each is a real tab or
// panel (built hidden, shown and hidden by the shell, closed by the back key) with its title and
// an honest "coming soon" body.
#include <functional>
#include <string>

#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/TabUIComponent.h"

namespace engine::ui { class Text; }

namespace vantor::ui {

class PlaceholderTab : public TabUIComponent {
 public:
  // Builds under parent (a full-size tab node) a tab titled by language string titleString.
  static PlaceholderTab& Build(engine::Node& parent, int titleString);
  void Initialize() override;
  // A button under the body (a page the tab already offers, like the timeline's route map).
  void AddAction(const std::string& name, const std::string& label, std::function<void()> onClick);

 private:
  engine::ui::Text* title_ = nullptr;
  int titleString_ = 0;
};

class PlaceholderPanel : public GamePanel {
 public:
  // Builds, hidden, a full-screen panel named name with a title and a close button.
  static PlaceholderPanel& Build(engine::Node& parent, const std::string& name, const std::string& title);
  void Initialize(GameUIComponent& game) override;
  void Open();
  void Close() override;
  bool OnEscClick() override;

 private:
  GameUIComponent* game_ = nullptr;
};

}  // namespace vantor::ui
