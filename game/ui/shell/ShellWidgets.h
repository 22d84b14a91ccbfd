#pragma once
// Small builders the game screen's templates share: a label, a placed rectangle, a button with
// an icon from the interface skin. Sizes are canvas units (1080 x 1920, y-up).
#include <string>

#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"
#include "engine/ui/Text.h"
#include "game/ui/Button.h"

namespace vantor::ui::shell {

// Anchored at (ax, ay) of the parent with the same pivot, at offset pos, of the given size.
void Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
engine::ui::Text& Label(engine::Node& node, float fontSize, engine::Color colour,
                        engine::text::TextAlignment alignment = engine::text::TextAlignment::MiddleCenter);
// A button named name under parent: a backing of colour (transparent: none drawn but still hit),
// the skin icon (may be empty) and an optional label below it.
vantor::UIExtension::Button& IconButton(engine::Node& parent, const std::string& name, const std::string& icon,
                                        engine::Color backing, engine::Vec2 iconSize);

}  // namespace vantor::ui::shell
