/*
 * Fills the timeline's cells from their CellInfo records. Initialize stores the record and places
 * the cell, and SetData then turns it into text, pictures and button states, so Initialize has to
 * come first. Whether a cell is open is asked from the saved route states on each SetData and not
 * remembered, so a cell changes its look only when SetData runs again. Taps leave through
 * callbacks that the builder supplies.
 */
#include "game/ui/timeline/TimelineData.h"

#include "engine/core/Format.h"
#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/ui/Button.h"

namespace vantor::ui {

using vantor::global::Define;
using vantor::util::DataManager;

namespace {

std::string Lang(int n) { return Manager::StringTable().Lang(n).content; }

// Null when there is no button or when its target graphic is not an Image; callers then leave the
// picture alone.
engine::ui::Image* PictureOf(UIExtension::Button* button) {
  return button ? dynamic_cast<engine::ui::Image*>(button->TargetGraphic()) : nullptr;
}

}  // namespace

// One reached route is enough. An empty routeId gives false, so a cell without routes stays
// closed.
bool TimelineData::CellInfo::IsRouteCleared() const {
  for (int id : routeId) {
    if (DataManager::GetRouteState(id)) return true;
  }
  return false;
}

void TimelineCell::Initialize(const TimelineData::CellInfo& cellInfo) {
  info = cellInfo;
  Transform().SetAnchoredPosition(info.position);
}

void TitleCell::SetData() {
  if (!text) return;
  const std::string title = Lang(info.titleCode);
  // An end title of chapter 3 with the text "End" reads "3End": nothing is put between number and
  // text.
  text->SetText(info.cellType == TimelineData::CellType::EndTitle ? engine::Format("{0}{1}", info.chapterId, title) : title);
}

void ChapterTitleCell::Initialize(const TimelineData::CellInfo& cellInfo) {
  TitleCell::Initialize(cellInfo);
  if (showHistoryButton && showHistoryButton->text) showHistoryButton->text->SetText(Lang(Define::PRE_HISTORY));
}

void ChapterTitleCell::SetData() {
  const bool open = info.IsRouteCleared();
  if (showHistoryButton) {
    // Again here: the language may have changed since the cell was initialised.
    if (showHistoryButton->text) showHistoryButton->text->SetText(Lang(Define::PRE_HISTORY));
    showHistoryButton->SetInteractable(open);
    // In chapter 7 the button is hidden even when the chapter is open.
    showHistoryButton->GetNode().SetActive(open && info.chapterId != kChapterWithoutHistory);
  }
  if (!text) return;
  // Code 0 means no title string; a closed chapter then shows an empty line above the question
  // marks.
  const std::string title = info.chapterCode != 0 ? Lang(info.chapterCode) : std::string();
  text->SetText(open ? title : title + "\n???");
}

void ChapterTitleCell::ShowHistory() {
  if (!openPlayHistory) return;
  // Only the first route is passed on, and 0 stands in when the cell has none.
  openPlayHistory(info.routeId.empty() ? 0 : info.routeId.front(), info.chapterId);
}

// Replaces the chapter title's version without calling it, so neither the title text nor the
// button's visibility is touched here.
void HistoryCell::SetData() {
  const bool open = info.IsRouteCleared();
  if (!showHistoryButton) return;
  showHistoryButton->SetInteractable(open);
  if (engine::ui::Image* picture = PictureOf(showHistoryButton)) picture->SetSprite(open ? info.sprite : defaultSprite);
}

void CheckpointCell::SetData() {
  const bool open = info.IsRouteCleared();
  if (!button) return;
  if (engine::ui::Image* picture = PictureOf(button)) picture->SetSprite(open ? info.sprite : nullptr);
  button->SetInteractable(open);
}

void CheckpointCell::TransitToCheckpoint() {
  // The button's state, last set by SetData, also guards direct calls: a closed cell never asks
  // for a restart.
  if (!button || !button->IsInteractable() || !confirmRestartAtChapter) return;
  confirmRestartAtChapter(info.chapterId);
}

}  // namespace vantor::ui
