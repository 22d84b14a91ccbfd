#pragma once
// A virtualised vertical list over a data source: only the cells in view exist as shown nodes;
// cells that leave the view wait, inactive, for reuse by the template they were made from.
//
// Contract:
// - ReloadData(f) asks the number of cells and every cell's size first, then lays the content
//   out (top padding, cells with spacing between them, bottom padding), scrolls to f of the
//   scrollable range (0 top, 1 end) and creates the visible cells through the data source's
//   GetCellView. Sizes are O(cells); cells are O(visible).
// - ReloadData(f, unchanged) is the same reload for a source that knows its first `unchanged`
//   cells kept their size and content since the last reload (a chat that only appends): their
//   sizes are not asked again and those still in view stay shown as they are, so appending costs
//   O(new cells + visible) instead of O(cells).
// - ReloadDataAt(position, unchanged) is the same reload that ends at a scroll position (in
//   units from the top, clamped to the new range) instead of a factor: only the cells in view
//   there are filled, never the ones a reload at the top would show on the way.
// - Scrolling shows and hides cells by the sizes of the last reload: O(visible) per frame.
// - GetCellView(template) (for the data source) answers a recycled cell of that template or a
//   new one; never a cell that is shown.
// - Changing the data does nothing until the next reload. Paddings and spacing take effect at
//   the next reload.
// - Events: visibility changed (the cell's Active() says shown or hidden) and scrolled (the
//   position, after a reload too).
//
// The list sits on a node with a ScrollRect whose content holds the cells.
#include <unordered_map>
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"
#include "engine/ui/CellView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ListView;

class IListViewDataSource {
 public:
  virtual ~IListViewDataSource() = default;
  virtual int GetNumberOfCells(ListView& list) = 0;
  virtual float GetCellViewSize(ListView& list, int dataIndex) = 0;
  // The cell to show for dataIndex, obtained from list.GetCellView(template) and filled; null
  // to show nothing there.
  virtual CellView* GetCellView(ListView& list, int dataIndex, int cellIndex) = 0;
};

class ListView : public Component {
 public:
  // The data source is not owned; its owner clears it (SetDataSource(nullptr)) before it goes.
  void SetDataSource(IListViewDataSource* source) { source_ = source; }
  IListViewDataSource* DataSource() const { return source_; }
  ScrollRect* Scroller() const;

  void ReloadData(float scrollPositionFactor = 0, int unchangedCells = 0);
  void ReloadDataAt(float scrollPosition, int unchangedCells = 0);
  // Removes every cell view, shown or recycled.
  void ClearAll();

  CellView* GetCellView(const NodeTemplate& cellTemplate);

  int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
  float ScrollSize() const;
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  float NormalizedScrollPosition() const;
  float ContentHeight() const { return contentHeight_; }

  float TopPadding() const { return topPadding_; }
  void SetTopPadding(float v) { topPadding_ = v; }
  float BottomPadding() const { return bottomPadding_; }
  void SetBottomPadding(float v) { bottomPadding_ = v; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float v) { spacing_ = v; }

  // Data indexes of the first and last cell in view; -1 when none.
  int FirstVisibleDataIndex() const { return firstVisible_; }
  int LastVisibleDataIndex() const { return lastVisible_; }
  // The shown cell of a data index, or null.
  CellView* GetShownCell(int dataIndex) const;
  size_t ShownCount() const { return shown_.size(); }
  size_t RecycledCount() const;
  // Top of a cell from the top of the content (by the last reload's sizes).
  float CellOffset(int dataIndex) const { return offsets_.at(static_cast<size_t>(dataIndex)); }

  UIEvent<CellView&>& OnCellViewVisibilityChanged() { return onVisibility_; }
  UIEvent<ListView&, float>& OnScrolled() { return onScrolled_; }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  // The reload; the scroll position it ends at comes from the new scroll size.
  template <typename PositionFor>
  void Reload(int unchangedCells, PositionFor positionFor);
  void RefreshVisible();
  void Recycle(CellView& cell);
  void Show(int dataIndex, int cellIndex);
  // Puts a cell at its data index's offset and size.
  void Place(CellView& cell, int dataIndex);
  void OnScrollerMoved(float position);

  IListViewDataSource* source_ = nullptr;
  ComponentHandle<ScrollRect> scroller_;
  UIEvent<float>::ListenerId scrollListener_ = 0;
  std::vector<float> sizes_;
  std::vector<float> offsets_;  // top of each cell
  std::vector<float> ends_;     // bottom of each cell (offset + size)
  float contentHeight_ = 0;
  float laidOutTopPadding_ = 0;  // the padding and spacing offsets_ were computed with
  float laidOutSpacing_ = 0;
  float topPadding_ = 0;
  float bottomPadding_ = 0;
  float spacing_ = 0;
  int firstVisible_ = -1;
  int lastVisible_ = -1;
  float lastViewportHeight_ = -1;
  bool refreshing_ = false;
  std::unordered_map<int, ComponentHandle<CellView>> shown_;
  std::unordered_map<const NodeTemplate*, std::vector<ComponentHandle<CellView>>> recycled_;
  std::vector<ComponentHandle<CellView>> obtained_;  // handed out during one GetCellView call
  UIEvent<CellView&> onVisibility_;
  UIEvent<ListView&, float> onScrolled_;
};

}  // namespace engine::ui
