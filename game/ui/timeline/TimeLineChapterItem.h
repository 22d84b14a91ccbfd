#pragma once
// One chapter of the timeline's chain: open once any route of the chapter is reached (its title,
// its route buttons and its "Story so far" button, and a tap opens the chapter's checkpoint
// list), covered by the timeline record's picture while closed. Connectors above the card join it
// to the previous item (same column or the other one).
//
// Ownership: an item is built from one of the tab's templates under the tab's scroll content and
// belongs to that node tree; the services it calls belong to the tab, which outlives its items.
#include <functional>
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"
#include "game/tables/Route.h"
#include "game/tables/Timeline.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/timeline/TimelineLook.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class ChapterTitleCell;
class HistoryCell;

class TimeLineChapterItem : public engine::Component {
 public:
  static constexpr float BOTTOM_CONNECT_HEIGHT = 10;

  // What the items ask of the screen around them (the tab's, shared by all its items).
  struct Services {
    const ScreenContext* context = nullptr;
    std::function<void(int chapter)> openCheckpoints;
    std::function<void(const ::Route&)> openRoute;
    std::function<void(int chapter)> openPlayHistory;
  };
  // Where an item's column lies: left, right or the single middle column.
  enum class Column { Left, Right, Single };

  // A template of chapter items in a column; services must outlive every item made from it.
  static engine::NodeTemplate MakeTemplate(Column column, const TimelineLook& look, const Services* services);

  engine::ui::Text* m_Header_Text = nullptr;
  engine::ui::Image* m_ThumImg = nullptr;
  UIExtension::Button* m_ChapterBtn = nullptr;
  std::vector<::Route> m_routes;
  std::vector<UIExtension::Button*> m_RoutesBtns;
  engine::Node* m_ConnectSameSObj = nullptr;
  engine::Node* m_ConnectOtherSObj = nullptr;
  ::Timeline m_data;
  bool m_isUnLock = false;

  engine::RectTransform& RectTransform() const { return Transform(); }

  // Places the item at (0, posY), keeps the record, fills the route buttons, binds the buttons
  // and shows it open or covered.
  void Initialize(float posY, const ::Timeline& data);
  // The same look again (after routes changed), without moving or binding.
  void SetData();
  // Any route of the chapter is reached.
  static bool IsOpenRoute(int chapter);
  // The connector to the previous item (of type preType; NONE for the first item).
  void SetConnect(int preType);
  float GetHeight() const;
  void OnChapterBtnClick();
  void OnRouteBtnClick(int flag);
  // The "Story so far" button (shown on open items).
  UIExtension::Button* StorySoFarButton() const;

 private:
  void DoBuildRouteButtons();
  void DoRefresh();

  const Services* services_ = nullptr;
  TimelineLook look_;
  ChapterTitleCell* titleCell_ = nullptr;
  std::vector<HistoryCell*> routeCells_;
  engine::Node* routeRow_ = nullptr;
  engine::Node* coverRoot_ = nullptr;  // the cover's clip, with the picture and the lock
  bool bound_ = false;
};

}  // namespace vantor::ui
