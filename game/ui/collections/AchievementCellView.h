#pragma once
// One row of the Achievement tab, in one of three looks:
//   unlocked          its picture (opaque white) and title; tappable, opens the detail panel
//   locked, hinted    the lock picture and the hint; not tappable
//   locked            the lock picture and "??"; not tappable
// and the row's number in three digits ("000" for the first row). A recycled row takes the
// look of the achievement it is given; nothing of the previous one stays.
#include <string>

#include "engine/node/NodeTemplate.h"
#include "engine/ui/CellView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }
struct Achievement;

namespace vantor::ui {

class AchievementUIComponent;

class AchievementCellView : public engine::ui::CellView {
 public:
  // The row template, built to the tab's row height.
  static engine::NodeTemplate MakeTemplate(float rowHeight);

  static constexpr const char* kLockedTitle = "??";

  int id = 0;
  engine::ui::Image* image = nullptr;
  engine::ui::Text* index_text = nullptr;  // optional: a row without it shows no number
  engine::ui::Text* title = nullptr;
  UIExtension::Button* button = nullptr;
  const ::Achievement* m_ach = nullptr;  // the record shown; owned by the tables

  // Applies the current language's font (only when it changed since the last time).
  void Initialize(AchievementUIComponent& owner);
  // Fills the row for row `index`, which shows achievement `achievementId`.
  void SetData(int index, int achievementId);
  // The row's button: opens the detail panel on this row's achievement.
  void OnClick();

 private:
  AchievementUIComponent* owner_ = nullptr;
  std::string appliedFont_;
};

}  // namespace vantor::ui
