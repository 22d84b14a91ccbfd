/*
 * Keeps a vertical list's layout as two rising arrays, the top and the bottom of each cell, and
 * holds nodes just for the cells that cross the viewport. A reload asks the data source for sizes,
 * rebuilds those arrays, sizes the content and sets the scroll position; a refresh then searches
 * the arrays for the range in view, recycles what left it and asks the source for what entered.
 * Scroll events and viewport resizes lead to the same refresh. One flag, refreshing_, marks a
 * reload or refresh in progress, so the scroll events it causes do not start another.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::ui {

// The ScrollRect has to be on the node already when this runs. Without it the handle stays empty:
// the getters answer 0 and a reload logs an error and returns.
void ListView::Awake() {
  ScrollRect* scroller = GetNode().GetComponent<ScrollRect>();
  if (!scroller) {
    Log::Error("ListView on node '", GetNode().Name(), "' needs a ScrollRect on the same node (add it first)");
    return;
  }
  scroller_ = ComponentHandle<ScrollRect>(scroller);
  scrollListener_ = scroller->OnScrolled().AddListener([this](float position) { OnScrollerMoved(position); });
}

void ListView::OnDestroy() {
  if (ScrollRect* s = scroller_.Get()) s->OnScrolled().RemoveListener(scrollListener_);
}

ScrollRect* ListView::Scroller() const { return scroller_.Get(); }

float ListView::ScrollSize() const {
  ScrollRect* s = scroller_.Get();
  return s ? s->ScrollSize() : 0;
}

float ListView::ScrollPosition() const {
  ScrollRect* s = scroller_.Get();
  return s ? s->ScrollPosition() : 0;
}

void ListView::SetScrollPosition(float position) {
  if (ScrollRect* s = scroller_.Get()) s->SetScrollPosition(position);
}

float ListView::NormalizedScrollPosition() const {
  ScrollRect* s = scroller_.Get();
  return s ? s->NormalizedPosition() : 0;
}

size_t ListView::RecycledCount() const {
  size_t count = 0;
  for (const auto& [key, cells] : recycled_) {
    for (const auto& h : cells) count += h ? 1 : 0;
  }
  return count;
}

CellView* ListView::GetShownCell(int dataIndex) const {
  auto it = shown_.find(dataIndex);
  return it == shown_.end() ? nullptr : it->second.Get();
}

// The factor is applied to the new scroll size, known only after layout: with content 1000 high in
// a view of 400, a factor of 0.5 ends at 300.
void ListView::ReloadData(float scrollPositionFactor, int unchangedCells) {
  const float factor = std::clamp(scrollPositionFactor, 0.0f, 1.0f);
  Reload(unchangedCells, [factor](float scrollSize) { return factor * scrollSize; });
}

void ListView::ReloadDataAt(float scrollPosition, int unchangedCells) {
  Reload(unchangedCells, [scrollPosition](float scrollSize) { return std::clamp(scrollPosition, 0.0f, scrollSize); });
}

template <typename PositionFor>
void ListView::Reload(int unchangedCells, PositionFor positionFor) {
  ScrollRect* scroller = scroller_.Get();
  if (!scroller || !scroller->Content()) {
    Log::Error("ListView::ReloadData on node '", GetNode().Name(), "': no ScrollRect with a content node");
    return;
  }
  // Setting the content height and position below can raise the scroller's event while the layout
  // is half done; the flag makes OnScrollerMoved ignore it.
  refreshing_ = true;
  const int count = source_ ? std::max(0, source_->GetNumberOfCells(*this)) : 0;
  // A kept cell needs a size from the last reload and a place in the new count: 50 unchanged with
  // 60 cells now but 40 sizes known keeps 40.
  const int kept = std::clamp(unchangedCells, 0, std::min(count, static_cast<int>(sizes_.size())));
  // Cells past the kept ones are made again; the kept ones in view stay as they are.
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (it->first < kept && it->second) {
      ++it;
      continue;
    }
    if (CellView* cell = it->second.Get()) Recycle(*cell);
    it = shown_.erase(it);
  }
  firstVisible_ = lastVisible_ = -1;

  sizes_.resize(static_cast<size_t>(count));
  offsets_.resize(sizes_.size());
  ends_.resize(sizes_.size());
  for (int i = kept; i < count; ++i) sizes_[static_cast<size_t>(i)] = std::max(0.0f, source_->GetCellViewSize(*this, i));
  // Offsets before the first new cell hold while the top padding and spacing do.
  const bool sameSpacing = laidOutTopPadding_ == topPadding_ && laidOutSpacing_ == spacing_;
  // Layout resumes after the last kept cell. With top padding 10, spacing 5 and sizes 100 and 50,
  // the ends are 110 and 165; appending a cell of 30 starts from 165 and gives it offset 170 and
  // end 200.
  const size_t from = sameSpacing ? static_cast<size_t>(kept) : 0;
  float y = from == 0 ? topPadding_ : ends_[from - 1];
  for (size_t i = from; i < sizes_.size(); ++i) {
    if (i > 0) y += spacing_;
    offsets_[i] = y;
    y += sizes_[i];
    ends_[i] = y;
  }
  laidOutTopPadding_ = topPadding_;
  laidOutSpacing_ = spacing_;
  // Kept cells still shown have to move when a new padding or spacing shifted their offsets.
  if (from == 0) {
    for (auto& [index, handle] : shown_) Place(*handle.Get(), index);
  }
  contentHeight_ = (sizes_.empty() ? topPadding_ : ends_.back()) + bottomPadding_;
  scroller->SetContentHeight(contentHeight_);
  scroller->SetScrollPosition(positionFor(scroller->ScrollSize()));
  // Cleared before the refresh, which returns at once while the flag is set.
  refreshing_ = false;
  RefreshVisible();
  onScrolled_.Invoke(*this, scroller->ScrollPosition());
}

// Sizes and offsets stay, so the next refresh asks the source for the cells in view again.
// Listeners get no visibility event for the cells dropped here.
void ListView::ClearAll() {
  auto drop = [](const ComponentHandle<CellView>& h) {
    if (CellView* cell = h.Get()) {
      cell->GetNode().SetActive(false);
      cell->GetNode().Destroy();
    }
  };
  for (auto& [index, h] : shown_) drop(h);
  for (auto& [key, cells] : recycled_) {
    for (auto& h : cells) drop(h);
  }
  shown_.clear();
  recycled_.clear();
  firstVisible_ = lastVisible_ = -1;
}

CellView* ListView::GetCellView(const NodeTemplate& cellTemplate) {
  ScrollRect* scroller = scroller_.Get();
  Node* content = scroller ? scroller->Content() : nullptr;
  if (!content) {
    Log::Error("ListView::GetCellView: no ScrollRect with a content node");
    return nullptr;
  }
  CellView* cell = nullptr;
  auto& pool = recycled_[&cellTemplate];
  // A pooled handle may outlive its cell, so dead ones are popped until a live cell turns up or
  // the pool is empty.
  while (!pool.empty() && !cell) {
    cell = pool.back().Get();
    pool.pop_back();
  }
  if (cell) {
    cell->GetNode().SetActive(true);
  } else {
    std::unique_ptr<Node> root = cellTemplate.Instantiate();
    CellView* made = root ? root->GetComponent<CellView>() : nullptr;
    if (!made) {
      Log::Error("ListView: template '", cellTemplate.name, "' does not build a node with a CellView");
      return nullptr;
    }
    content->AddChild(std::move(root));
    cell = made;
  }
  // Recycle uses this address as the pool key, so cells are reused only when the source passes the
  // same template object again.
  cell->template_ = &cellTemplate;
  cell->active_ = false;
  obtained_.emplace_back(cell);
  return cell;
}

// The cell is marked hidden before the event, so listeners read the new state. A cell that was
// obtained but not shown goes back without an event.
void ListView::Recycle(CellView& cell) {
  const bool wasShown = cell.active_;
  cell.active_ = false;
  if (wasShown) onVisibility_.Invoke(cell);
  cell.GetNode().SetActive(false);
  recycled_[cell.template_].emplace_back(&cell);
}

void ListView::Show(int dataIndex, int cellIndex) {
  obtained_.clear();
  CellView* cell = source_ ? source_->GetCellView(*this, dataIndex, cellIndex) : nullptr;
  for (auto& h : obtained_) {
    CellView* other = h.Get();
    if (other && other != cell) Recycle(*other);  // obtained but not used: back to its pool
  }
  obtained_.clear();
  if (!cell) return;
  if (!cell->template_ || !cell->GetNode().IsDescendantOf(*scroller_->Content())) {
    Log::Error("ListView: the data source returned a cell for index ", dataIndex,
               " that was not obtained from this list's GetCellView");
    return;
  }
  // One node cannot stand at two indexes; accepting it would leave two entries in shown_ for the
  // same cell.
  if (cell->active_) {
    Log::Error("ListView: the data source returned the cell shown for index ", cell->dataIndex_,
               " again for index ", dataIndex, "; index ", dataIndex, " stays empty");
    return;
  }
  Place(*cell, dataIndex);
  cell->dataIndex_ = dataIndex;
  cell->cellIndex_ = cellIndex;
  cell->active_ = true;
  cell->GetNode().SetActive(true);
  shown_[dataIndex] = ComponentHandle<CellView>(cell);
  onVisibility_.Invoke(*cell);
}

void ListView::Place(CellView& cell, int dataIndex) {
  const size_t i = static_cast<size_t>(dataIndex);
  RectTransform& t = cell.GetNode().Transform();
  t.SetAnchors({0, 1}, {1, 1});
  t.SetPivot({0.5f, 1});
  // Canvas y points up, so a cell 115 below the content's top gets y -115.
  t.SetAnchoredPosition({0, -offsets_[i]});
  t.SetSizeDelta({0, sizes_[i]});
}

void ListView::RefreshVisible() {
  ScrollRect* scroller = scroller_.Get();
  if (!scroller || refreshing_) return;
  refreshing_ = true;
  const float view = scroller->ViewportHeight();
  lastViewportHeight_ = view;
  const float top = scroller->ScrollPosition();
  const float bottom = top + view;
  int first = -1, last = -1;
  if (!sizes_.empty() && view > 0) {
    // The first cell ends at or below the view's top and the last starts above its bottom. With
    // offsets 10, 115, 170, ends 110, 165, 200 and a view from 120 to 180, that gives cells 1 to
    // 2.
    first = static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), top) - ends_.begin());
    last = static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.end(), bottom) - offsets_.begin()) - 1;
    // Nothing is in view when the position is past the last cell, or when the view lies wholly
    // within padding or spacing.
    if (first >= static_cast<int>(sizes_.size()) || last < first) first = last = -1;
  }
  // Indexes are gathered first because erasing from the map during the loop would invalidate its
  // iterator.
  std::vector<int> leaving;
  for (auto& [index, h] : shown_) {
    if (index < first || index > last || !h) leaving.push_back(index);
  }
  for (int index : leaving) {
    if (CellView* cell = shown_[index].Get()) Recycle(*cell);
    shown_.erase(index);
  }
  firstVisible_ = first;
  lastVisible_ = last;
  if (first >= 0) {
    for (int i = first; i <= last; ++i) {
      // An index the source answered with null is not in shown_, so it is asked for again at each
      // refresh while in view.
      if (!shown_.count(i)) Show(i, i);
    }
  }
  refreshing_ = false;
}

void ListView::OnScrollerMoved(float position) {
  if (refreshing_) return;
  RefreshVisible();
  onScrolled_.Invoke(*this, position);
}

// A viewport that changes height need not move the content, so no scroll event would tell the list
// that its visible range changed.
void ListView::LateUpdate() {
  ScrollRect* scroller = scroller_.Get();
  if (scroller && scroller->ViewportHeight() != lastViewportHeight_) RefreshVisible();
}

}  // namespace engine::ui
