#pragma once
// One checkpoint of the checkpoint list: white with its title once its route is reached (a tap
// asks for confirmation, then restarts the story there), grey "????" and not pressable before.
//
// Ownership: made from the list's template under its scroll content, destroyed by the list; the
// list (its parent's owner) outlives it.
#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"
#include "game/tables/Checkpoint.h"
#include "game/ui/timeline/TimelineLook.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class TimeLineRoutePopUI;

class TimeLineRouteItem : public engine::Component {
 public:
  static constexpr const char* kLockedText = "????";

  // A template of items as wide as the list less its margins; list must outlive every item.
  static engine::NodeTemplate MakeTemplate(const TimelineLook& look, TimeLineRoutePopUI* list);

  engine::ui::Image* m_bgImg = nullptr;
  UIExtension::Button* m_btn = nullptr;
  engine::ui::Text* m_text = nullptr;
  engine::Node* m_checkIco = nullptr;  // optional marks, hidden
  engine::Node* m_xIco = nullptr;
  engine::Node* m_moreIco = nullptr;
  ::Checkpoint m_data;

  engine::RectTransform& RectTransform() const { return Transform(); }
  void Initialize(float posY, const ::Checkpoint& data);
  float GetHeight() const;
  void OnBtnClick();
  // Nothing while the game screen takes no taps or a popup shows; else the confirmation, whose
  // Yes restarts at this checkpoint (the interstitial and the fade belong to that restart) and
  // whose No changes nothing.
  void TransitToCheckpoint();

 private:
  TimeLineRoutePopUI* list_ = nullptr;
  bool bound_ = false;
};

}  // namespace vantor::ui
