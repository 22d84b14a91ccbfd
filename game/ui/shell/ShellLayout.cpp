/*
 * Adds a stretched, inactive RawImage node to the overlays' video frame; each call creates
 * another, so call it once per overlay tree.
 */
#include "game/ui/shell/ShellLayout.h"

#include "engine/ui/RawImage.h"

namespace vantor::ui::shell {

engine::ui::RawImage* BuildVideoPicture(engine::Node& overlays) {
  engine::Node* frame = overlays.Find("Video/Frame");
  if (!frame) return nullptr;
  engine::Node& picture = frame->CreateChild("VideoPicture");
  picture.Transform().SetStretch();
  auto& raw = picture.AddComponent<engine::ui::RawImage>();
  picture.SetActive(false);
  return &raw;
}

}  // namespace vantor::ui::shell
