#include "game/story/ModelChatScroller.h"

#include <algorithm>

namespace vantor::ui {

void ModelChatScroller::ReloadData(float scrollPositionFactor) {
  ++reloads_;
  ends_.clear();
  int count = source_ ? source_->GetNumberOfCells() : 0;
  float y = topPadding_;
  for (int i = 0; i < count; ++i) {
    if (i > 0) y += spacing_;
    y += source_->GetCellViewSize(i);
    ends_.push_back(y);
  }
  contentHeight_ = y + bottomPadding_;
  position_ = std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize();
  RefreshVisible();
  if (onScrolled) onScrolled();
}

float ModelChatScroller::ScrollSize() const { return std::max(0.0f, contentHeight_ - ViewHeight()); }

void ModelChatScroller::SetScrollPosition(float position) {
  position_ = std::clamp(position, 0.0f, ScrollSize());
  RefreshVisible();
  if (onScrolled) onScrolled();
}

void ModelChatScroller::RefreshVisible() {
  // The last cell whose top lies above the view's bottom edge.
  float bottom = position_ + ViewHeight();
  lastVisible_ = -1;
  for (size_t i = 0; i < ends_.size(); ++i) {
    float top = (i == 0 ? topPadding_ : ends_[i - 1] + spacing_);
    if (top < bottom && ends_[i] >= position_) lastVisible_ = static_cast<int>(i);
    if (top >= bottom) break;
  }
}

}  // namespace vantor::ui
