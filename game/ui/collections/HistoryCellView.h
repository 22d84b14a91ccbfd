#pragma once
// One row of the History grid: a slot per entry, left to right. A slot is
//   unlocked    its picture cover-fitted into its square (and clipped there) and its title;
//               tappable
//   disabled    the same, under the overlay that marks it as no longer valid in this run; still
//               tappable
//   hinted      the lock picture and the hint; not tappable
//   locked      the lock picture and "???"; not tappable
//   absent      hidden (past the last record)
#include <string>
#include <vector>

#include "engine/node/NodeTemplate.h"
#include "engine/ui/CellView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class HistoryUIComponent;

class HistoryCellView : public engine::ui::CellView {
 public:
  struct ContentInfo {
    UIExtension::Button* button = nullptr;  // its caption is button->text
    engine::ui::Image* image = nullptr;
    engine::ui::Image* empty_Image = nullptr;  // the disabled overlay
    engine::Node* frame = nullptr;             // the square that clips the picture
    int id = 0;                                // the history number shown (0: none)
  };

  // The row template: entriesPerRow slots over the row's width, at the row's height.
  static engine::NodeTemplate MakeTemplate(int entriesPerRow, float rowHeight);

  static constexpr const char* kLockedTitle = "???";
  static constexpr float kSquareSide = 260;

  int id = 0;  // the history number of the first slot
  std::vector<ContentInfo> contents;

  void Initialize(HistoryUIComponent& owner);
  // Fills the slots with the entries from `firstEntry` on (an index into the tab's entry list).
  void SetData(int firstEntry);
  void SetContent(ContentInfo& target, int historyId);
  // A slot's button: plays the click sound and opens the description panel on its entry.
  void ShowContent(int slot);

 private:
  HistoryUIComponent* owner_ = nullptr;
  std::string appliedFont_;
};

}  // namespace vantor::ui
