#pragma once
// Keeps a part of the game screen inside the device's safe area and above the advertising
// banner. The safe area comes from the canvas in canvas fractions (the canvas is letterboxed in
// the window, so the screen's pixels are mapped through the canvas's placement first); the
// banner's height, in window pixels, is converted by the canvas scale and clamped so the area
// never turns inside out.
#include "engine/node/Component.h"
#include "engine/node/Geometry.h"

namespace vantor::ui {

class SafeAreaComponent : public engine::Component {
 public:
  // Sets the anchors to the safe area, raised at the bottom by bottomPadding window pixels.
  void UpdateLayout(float bottomPadding);
  float BottomPadding() const { return bottomPadding_; }

  void Start() override { UpdateLayout(0); }

  // The anchors for a safe area (canvas fractions, y-up) and a bottom padding already in canvas
  // fractions: the bottom edge rises, clamped to the top edge.
  static engine::Rect Anchors(const engine::Rect& safeArea, float bottomFraction);

 private:
  float bottomPadding_ = 0;
};

}  // namespace vantor::ui
