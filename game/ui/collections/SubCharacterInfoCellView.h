#pragma once
// A short row of the Character tab. Met: the name and picture, the lock mark when the story
// locked the character again (still tappable), and for type 1 the affection bar from 0 to 100.
// Not met: "???", the "th_lock" picture, no bar, not tappable.
#include "engine/node/NodeTemplate.h"
#include "game/ui/collections/CharacterInfoCellView.h"

namespace engine::ui { class Slider; }

namespace vantor::ui {

class SubCharacterInfoCellView : public CharacterInfoCellView {
 public:
  static engine::NodeTemplate MakeTemplate(float rowHeight);

  static constexpr const char* kUnmetName = "???";

  engine::Node* m_lock = nullptr;  // optional
  engine::ui::Slider* statSlider = nullptr;
  engine::ui::Text* statText = nullptr;
  engine::ui::Text* maxText = nullptr;

  void SetData(const ::Character& c) override;
};

}  // namespace vantor::ui
