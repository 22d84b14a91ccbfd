#pragma once
// The base of the Character tab's rows: the picture, the name, the row's button (opens the
// profile panel) and the record shown. MainCharacterInfoCellView and SubCharacterInfoCellView
// fill them each their own way.
#include <string>

#include "engine/ui/CellView.h"
#include "game/tables/Character.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class CharacterListUIComponent;

class CharacterInfoCellView : public engine::ui::CellView {
 public:
  engine::ui::Image* thumbnail = nullptr;
  engine::ui::Text* nameText = nullptr;
  UIExtension::Button* button = nullptr;
  ::Character character;

  // Applies the current language's font (only when it changed).
  virtual void Initialize(CharacterListUIComponent& owner);
  virtual void SetData(const ::Character& c) { character = c; }
  // The row's button: plays the click sound and opens the profile panel.
  void ShowCharacterInfo();

 protected:
  CharacterListUIComponent* owner_ = nullptr;

 private:
  std::string appliedFont_;
};

}  // namespace vantor::ui
