/*
 * Anchors a node to the canvas's safe area when enabled and at each late update, touching the
 * transform only when the area differs from the one last applied.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/node/Node.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void SafeAreaFitter::Apply() {
  if (Canvas* canvas = CanvasOf(GetNode())) ApplyAnchors(canvas->SafeAreaAnchors());
}

void SafeAreaFitter::ApplyAnchors(const Rect& anchors) {
  if (anchors == applied_) return;
  applied_ = anchors;
  RectTransform& t = Transform();
  t.SetAnchors({anchors.x, anchors.y}, {anchors.XMax(), anchors.YMax()});
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
