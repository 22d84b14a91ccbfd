#pragma once
// Keeps a node's anchors on the device's safe area (the screen minus notches and bars), read
// from DeviceFacts through the canvas; the rectangle then fills those anchors exactly.
#include "engine/node/Component.h"
#include "engine/node/Geometry.h"

namespace engine::ui {

class SafeAreaFitter : public Component {
 public:
  // Applies the canvas's current safe area now.
  void Apply();
  // Applies anchors given as fractions of the canvas (x, y, width, height; y-up).
  void ApplyAnchors(const Rect& anchors);

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  Rect applied_{-1, -1, -1, -1};
};

}  // namespace engine::ui
