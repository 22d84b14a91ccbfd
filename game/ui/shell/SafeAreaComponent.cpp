/*
 * Converts a bottom padding in window pixels to a fraction of the canvas height, then pins the
 * node's edges to the resulting anchors.
 */
#include "game/ui/shell/SafeAreaComponent.h"

#include <algorithm>

#include "engine/node/Node.h"
#include "engine/ui/Canvas.h"

namespace vantor::ui {

// For y 0.05, height 0.9 and fraction 0.1, the result runs from 0.15 to 0.95; fraction 1 leaves
// zero height at 0.95.
engine::Rect SafeAreaComponent::Anchors(const engine::Rect& safeArea, float bottomFraction) {
  const float bottom = std::clamp(bottomFraction, 0.0f, 1.0f);
  const float top = safeArea.y + safeArea.height;
  const float y = std::min(safeArea.y + bottom, top);
  return {safeArea.x, y, safeArea.width, top - y};
}

void SafeAreaComponent::UpdateLayout(float bottomPadding) {
  bottomPadding_ = std::max(0.0f, bottomPadding);
  engine::ui::Canvas* canvas = engine::ui::CanvasOf(GetNode());
  // Without a canvas the padding is still stored, but the anchors stay as they were.
  if (!canvas) return;
  const auto& device = canvas->GetEngine().GetPlatform().Device();
  const auto placement = canvas->PlacementFor(device.screenWidth, device.screenHeight);
  const float canvasPixels = canvas->ReferenceSize().y * placement.scale;
  const float fraction = canvasPixels > 0 ? bottomPadding_ / canvasPixels : 0.0f;
  const engine::Rect a = Anchors(canvas->SafeAreaAnchors(), fraction);
  Transform().SetAnchors({a.x, a.y}, {a.x + a.width, a.y + a.height});
  Transform().SetAnchoredPosition({0, 0});
  Transform().SetSizeDelta({0, 0});
}

}  // namespace vantor::ui
