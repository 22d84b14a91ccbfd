#include "engine/ui/DrawRecorder.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RectF Union(const RectF& a, const RectF& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void DrawRecorder::Note(const RectF& rect) {
  if (!bounds_) return;
  const RectF inside = Intersect(rect, clip_);
  if (!IsEmpty(inside)) *bounds_ = Union(*bounds_, inside);
}

void DrawRecorder::Clear(Color color) {
  Note({0, 0, static_cast<float>(OutputWidth()), static_cast<float>(OutputHeight())});
  if (!dry_) device_->Clear(color);
}

void DrawRecorder::FillRect(const RectF& rect, Color color) {
  Note(rect);
  if (!dry_) device_->FillRect(rect, color);
}

void DrawRecorder::DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                               float rotationDegrees) {
  if (rotationDegrees == 0) {
    Note(destination);
  } else {
    // Turned about its centre: what it covers lies inside the circle through its corners.
    const float half = std::hypot(destination.width, destination.height) / 2;
    const float cx = destination.x + destination.width / 2, cy = destination.y + destination.height / 2;
    Note({cx - half, cy - half, 2 * half, 2 * half});
  }
  if (!dry_) device_->DrawTexture(texture, source, destination, tint, rotationDegrees);
}

}  // namespace engine::ui
