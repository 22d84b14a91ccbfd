#pragma once
// A list view by numbers only: it lays the cells out from the sizes the data source gives and
// keeps the scroll position, with no nodes and no drawing. Headless play and the tests of the
// interpreter's layout rules use it.
#include <vector>

#include "game/story/ChatScroller.h"

namespace vantor::ui {

class ModelChatScroller : public ChatScroller {
 public:
  explicit ModelChatScroller(float viewHeight = 1920.0f, float spacing = 0.0f)
      : viewHeight_(viewHeight), spacing_(spacing) {}

  void ReloadData(float scrollPositionFactor) override;
  void ReloadDataAt(float scrollPosition) override;
  void ClearAll() override {}
  float ScrollSize() const override;
  float ScrollPosition() const override { return position_; }
  void SetScrollPosition(float position) override;
  float ContentHeight() const override { return contentHeight_; }
  float TopPadding() const override { return topPadding_; }
  void SetTopPadding(float v) override { topPadding_ = v; }
  float BottomPadding() const override { return bottomPadding_; }
  void SetBottomPadding(float v) override { bottomPadding_ = v; }
  float Spacing() const override { return spacing_; }
  int LastVisibleDataIndex() const override { return lastVisible_; }
  float ViewHeight() const override { return viewHeight_ + extraHeight_; }
  void SetViewExtraHeight(float extra) override { extraHeight_ = extra; }
  void SetVerticalScrolling(bool enabled) override { scrolling_ = enabled; }
  bool VerticalScrolling() const override { return scrolling_; }

  int ReloadCount() const { return reloads_; }

 private:
  // Asks the source for what changed and lays the cells out by their sizes.
  void Layout();
  void RefreshVisible();

  float viewHeight_;
  float spacing_;
  float extraHeight_ = 0;
  float topPadding_ = 0;
  float laidOutTopPadding_ = 0;  // the padding ends_ were computed with
  float bottomPadding_ = 0;
  float contentHeight_ = 0;
  float position_ = 0;
  int lastVisible_ = -1;
  int reloads_ = 0;
  bool scrolling_ = true;
  std::vector<float> ends_;  // bottom of each cell from the top of the content
};

}  // namespace vantor::ui
