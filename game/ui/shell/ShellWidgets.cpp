/*
 * Creates and positions nodes for the shell's screens. IconButton puts the tappable backing on the
 * button's own node and uses Place to centre the optional icon in a child.
 */
#include "game/ui/shell/ShellWidgets.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/ui/SkinPicture.h"

namespace vantor::ui::shell {

// Both anchors share one point, so the size delta is the full size whatever the parent's size.
// With the pivot there too, anchor {1, 0.5} and offset 0 put the right edge flush with the
// parent's.
void Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
  engine::RectTransform& t = node.Transform();
  t.SetAnchors(anchor, anchor);
  t.SetPivot(anchor);
  t.SetAnchoredPosition(pos);
  t.SetSizeDelta(size);
}

engine::ui::Text& Label(engine::Node& node, float fontSize, engine::Color colour,
                        engine::text::TextAlignment alignment) {
  return engine::ui::AddLabel(node, fontSize, colour, alignment);
}

vantor::UIExtension::Button& IconButton(engine::Node& parent, const std::string& name, const std::string& icon,
                                        engine::Color backing, engine::Vec2 iconSize) {
  engine::Node& node = parent.CreateChild(name);
  node.AddComponent<engine::ui::Image>().SetColor(backing);
  auto& button = node.AddComponent<vantor::UIExtension::Button>();
  // The colour transitions act on the backing: it keeps its colour, brightens while pressed.
  button.colorOnNormal = backing;
  button.colorOnDisabled = backing;
  // Backing {92, 120, 220, 255} becomes {132, 160, 255, 255}, blue being capped. Alpha is at least
  // 60, so even a transparent backing shows a press.
  button.colorOnPressed = {static_cast<uint8_t>(std::min(255, backing.r + 40)), static_cast<uint8_t>(std::min(255, backing.g + 40)),
                           static_cast<uint8_t>(std::min(255, backing.b + 40)), static_cast<uint8_t>(std::max<int>(backing.a, 60))};
  if (!icon.empty()) {
    engine::Node& picture = node.CreateChild("Icon");
    Place(picture, {0.5f, 0.5f}, {0, 0}, iconSize);
    auto& image = vantor::UIExtension::SkinPicture(picture, icon, {255, 255, 255, 255}, {255, 255, 255, 0});
    image.SetPreserveAspect(true);
    // Keeps the icon from taking the tap meant for the backing beneath it.
    image.SetRaycastTarget(false);
  }
  return button;
}

}  // namespace vantor::ui::shell
