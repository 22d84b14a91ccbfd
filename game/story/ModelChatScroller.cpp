/*
 * Lays the chat out as numbers, without drawing: ends_ holds the bottom edge of each cell, and the
 * content height, scroll range and last visible cell follow from it. Both reloads run Layout
 * before they clamp the position, because ScrollSize depends on the new content height.
 */
#include "game/story/ModelChatScroller.h"

#include <algorithm>

namespace vantor::ui {

void ModelChatScroller::ReloadData(float scrollPositionFactor) {
  Layout();
  position_ = std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize();
  RefreshVisible();
  if (onScrolled) onScrolled();
}

void ModelChatScroller::ReloadDataAt(float scrollPosition) {
  Layout();
  position_ = std::clamp(scrollPosition, 0.0f, ScrollSize());
  RefreshVisible();
  if (onScrolled) onScrolled();
}

void ModelChatScroller::Layout() {
  ++reloads_;
  const int count = source_ ? source_->GetNumberOfCells() : 0;
  const int unchanged = source_ ? source_->TakeUnchangedCellCount() : 0;
  // The ends of unchanged cells hold while the top padding does (the spacing never changes).
  const int kept = laidOutTopPadding_ == topPadding_
                       ? std::clamp(unchanged, 0, std::min(count, static_cast<int>(ends_.size())))
                       : 0;
  ends_.resize(static_cast<size_t>(count));
  // Continues from the last kept cell. With top padding 10, spacing 5 and heights 50 and 70 the
  // ends are 60 and 135; keeping one cell starts at 60.
  float y = kept == 0 ? topPadding_ : ends_[static_cast<size_t>(kept - 1)];
  for (int i = kept; i < count; ++i) {
    if (i > 0) y += spacing_;
    y += source_->GetCellViewSize(i);
    ends_[static_cast<size_t>(i)] = y;
  }
  laidOutTopPadding_ = topPadding_;
  contentHeight_ = y + bottomPadding_;
}

// Never below 0, which also keeps the bounds of the clamps in order when the content is shorter
// than the view.
float ModelChatScroller::ScrollSize() const { return std::max(0.0f, contentHeight_ - ViewHeight()); }

void ModelChatScroller::SetScrollPosition(float position) {
  position_ = std::clamp(position, 0.0f, ScrollSize());
  RefreshVisible();
  if (onScrolled) onScrolled();
}

void ModelChatScroller::RefreshVisible() {
  // The last cell that reaches into the view and whose top lies above the view's bottom edge.
  const float bottom = position_ + ViewHeight();
  // Stays -1 when no cell is in view.
  lastVisible_ = -1;
  // The ends rise down the list, so a binary search skips the cells that end above the view.
  auto first = std::lower_bound(ends_.begin(), ends_.end(), position_);
  for (auto it = first; it != ends_.end(); ++it) {
    const size_t i = static_cast<size_t>(it - ends_.begin());
    const float top = i == 0 ? topPadding_ : ends_[i - 1] + spacing_;
    if (top >= bottom) break;
    lastVisible_ = static_cast<int>(i);
  }
}

}  // namespace vantor::ui
