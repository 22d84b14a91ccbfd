#pragma once
// What the chat interpreter needs of the list view that shows the conversation: reloads with a
// scroll factor, paddings, spacing, the scroll size and position, the last visible cell, the
// view's height and the vertical scroll switch. The window's chat view puts the engine's list
// view behind it; headless runs and tests use ModelChatScroller, which lays out by sizes alone.
#include <functional>

namespace vantor::ui {

// The list's data, asked at every reload.
class ChatScrollerDataSource {
 public:
  virtual ~ChatScrollerDataSource() = default;
  virtual int GetNumberOfCells() = 0;
  virtual float GetCellViewSize(int dataIndex) = 0;
  // How many leading cells kept their size and content since the previous reload; the reload
  // keeps those as laid out. A scroller asks once per reload, and the answer counts from then:
  // every cell there is counts as laid out. 0 lays everything out again.
  virtual int TakeUnchangedCellCount() { return 0; }
};

class ChatScroller {
 public:
  virtual ~ChatScroller() = default;

  void SetDataSource(ChatScrollerDataSource* source) { source_ = source; }
  // Called after every change of the scroll position (by the player or by a reload).
  std::function<void()> onScrolled;

  // Asks the source for the count and every size it does not know unchanged, lays out, scrolls
  // to factor (0 top, 1 end).
  virtual void ReloadData(float scrollPositionFactor) = 0;
  // The same reload ending at a scroll position (clamped to the new range): only the cells in
  // view there are filled.
  virtual void ReloadDataAt(float scrollPosition) = 0;
  virtual void ClearAll() = 0;
  virtual float ScrollSize() const = 0;
  virtual float ScrollPosition() const = 0;
  virtual void SetScrollPosition(float position) = 0;
  virtual float ContentHeight() const = 0;
  virtual float TopPadding() const = 0;
  virtual void SetTopPadding(float v) = 0;
  virtual float BottomPadding() const = 0;
  virtual void SetBottomPadding(float v) = 0;
  virtual float Spacing() const = 0;
  // Data index of the last cell in view; -1 when none.
  virtual int LastVisibleDataIndex() const = 0;
  // The height of the chat view's rectangle; extra enlarges it (0 = its normal size).
  virtual float ViewHeight() const = 0;
  virtual void SetViewExtraHeight(float extra) = 0;
  virtual void SetVerticalScrolling(bool enabled) = 0;
  virtual bool VerticalScrolling() const = 0;
  // Draws the texts of the cell a record will show in ahead of time (a scroller that draws
  // nothing does nothing), so the cell's first frame on screen does not pay for them.
  virtual void Predraw(int chatId, bool isNameCell) {
    (void)chatId;
    (void)isNameCell;
  }

 protected:
  ChatScrollerDataSource* source_ = nullptr;
};

}  // namespace vantor::ui
