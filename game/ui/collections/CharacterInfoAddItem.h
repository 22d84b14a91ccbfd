#pragma once
// One extra fact on a character's profile: revealed (its text, and its icon for type 0) or
// locked (the lock placeholder only). Lines are pooled by the profile panel.
#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"
#include "game/tables/Information.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace vantor::ui {

struct ScreenContext;

class CharacterInfoAddItem : public engine::Component {
 public:
  static engine::NodeTemplate MakeTemplate(float width);

  static constexpr float kMinHeight = 130;

  engine::ui::Text* m_text = nullptr;
  engine::ui::Image* m_icon = nullptr;
  engine::Node* m_lock = nullptr;

  // Fills the line; `revealed` says whether the story revealed this fact. Sizes the line to its
  // text (at least kMinHeight).
  void SetData(const ::Information& info, bool revealed, const ScreenContext& context);
  float Height() const;
};

}  // namespace vantor::ui
