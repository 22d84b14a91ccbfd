/*
 * Each draw is first noted, as the rectangle it touches inside the current clip, and then passed
 * to the real device unless the recorder is dry. A dry pass thus gathers the same bounds as a real
 * one.
 */
#include "engine/ui/DrawRecorder.h"

#include <cmath>

namespace engine::ui {

void DrawRecorder::Note(const RectF& rect) {
  if (!bounds_) return;
  const RectF inside = Intersect(rect, clip_);
  // An empty intersection is left out, so a draw wholly outside the clip doesn't stretch the
  // bounds.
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
    // A 30 x 40 destination has half = 25, so a 50 x 50 square is noted whatever the angle.
    Note({cx - half, cy - half, 2 * half, 2 * half});
  }
  if (!dry_) device_->DrawTexture(texture, source, destination, tint, rotationDegrees);
}

}  // namespace engine::ui
