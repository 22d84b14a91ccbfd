#pragma once
// The timeline's cell family: small components that each show one fact of a chapter, driven by a
// CellInfo record. The chapter items of the timeline tab are made of them:
//   ChapterTitleCell  the chapter's title and its "Story so far" button (open chapters only)
//   HistoryCell       a picture button that shows its picture once a route is reached, else a
//                     default picture (the chapter items' route buttons)
//   TitleCell         a plain title ("{chapter}{text}" for an end title)
//   CheckpointCell    a picture button that restarts the story at the first record of its chapter
//
// Ownership: a cell is a component on its own node; the node tree owns it. The callbacks a cell
// calls are set by whoever builds it and must not outlive what they capture.
#include <functional>
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/Geometry.h"
#include "engine/resource/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class TimelineData {
 public:
  enum class CellType : int { Title = 0, Checkpoint = 1, History = 2, EndTitle = 3 };

  struct CellInfo {
    CellType cellType = CellType::Title;
    engine::Vec2 position;      // the cell's anchored position
    int chapterId = 0;
    std::vector<int> routeId;   // the routes whose reaching opens the cell
    int chapterCode = 0;        // language string of the chapter's title
    int titleCode = 0;          // language string of the cell's own title
    engine::SpritePtr sprite;   // the picture shown once open
    // Any route of routeId is reached.
    bool IsRouteCleared() const;
  };
};

class TimelineCell : public engine::Component {
 public:
  TimelineData::CellInfo info;
  // Keeps info and moves the cell to info.position.
  virtual void Initialize(const TimelineData::CellInfo& cellInfo);
  virtual void SetData() {}
};

class TitleCell : public TimelineCell {
 public:
  engine::ui::Text* text = nullptr;
  // The title's text; an end title shows the chapter number before it.
  void SetData() override;
};

class ChapterTitleCell : public TitleCell {
 public:
  // The chapter whose history button is never shown.
  static constexpr int kChapterWithoutHistory = 7;

  UIExtension::Button* showHistoryButton = nullptr;
  // Opens the play history of (first route, chapter); set by the builder.
  std::function<void(int routeId, int chapterId)> openPlayHistory;

  // As TitleCell; the history button's caption shows "Story so far".
  void Initialize(const TimelineData::CellInfo& cellInfo) override;
  // Open: the title, and the button (except in chapter 7). Closed: the title with "???" below, no button.
  void SetData() override;
  void ShowHistory();
};

class HistoryCell : public ChapterTitleCell {
 public:
  engine::SpritePtr defaultSprite;
  // Open: the button presses and shows info.sprite; closed: it does not, and shows defaultSprite.
  void SetData() override;
};

class CheckpointCell : public TimelineCell {
 public:
  UIExtension::Button* button = nullptr;
  // Asks for confirmation (two buttons), then restarts at the chapter's first record; set by the
  // builder. The restart answers false, changing nothing, when it cannot start.
  std::function<void(int chapterId)> confirmRestartAtChapter;

  // Open: the button shows info.sprite and presses; closed: no picture, not pressable.
  void SetData() override;
  void TransitToCheckpoint();
};

}  // namespace vantor::ui
