#pragma once
// The small builders and lookups the three collection tabs share: placing a node, a label, a
// picture, a button, the list view of a tab, the detail panels' frame, the affection bar, the
// sprite of a source-list entry, a language string, and the font refresh of a row.
#include <string>

#include "engine/node/Node.h"
#include "engine/platform/RenderDevice.h"
#include "engine/resource/Sprite.h"
#include "engine/text/TextLayout.h"

namespace engine::ui {
class Graphic;
class Image;
class ListView;
class Slider;
class Text;
}  // namespace engine::ui
namespace vantor::UIExtension {
class Button;
enum class TransitionType : int;
}  // namespace vantor::UIExtension

namespace vantor::ui {

struct ScreenContext;
class SidePanelSlide;

// Anchors a node at a point of its parent (fractions), with a pivot, a position and a size.
void PlaceAt(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
// Anchors a node to the top of its parent, full width less the margins, at a distance from the top.
void PlaceTopRow(engine::Node& node, float top, float height, float leftMargin = 0, float rightMargin = 0);

engine::ui::Text& AddCollectionLabel(engine::Node& node, float fontSize, engine::Color colour,
                                     engine::text::TextAlignment alignment = engine::text::TextAlignment::MiddleLeft);
// A picture that lets taps through (the row's button takes them).
engine::ui::Image& AddPicture(engine::Node& node, engine::Color colour = {255, 255, 255, 255});
// A game button on node over target with these transitions; the graphic keeps its colour.
UIExtension::Button& AddButton(engine::Node& node, engine::ui::Graphic& target, UIExtension::TransitionType transitions);
// A card button filling a row less its margins: an image the button colours, and the button.
UIExtension::Button& BuildCardButton(engine::Node& node);

// A tab's list: a clipped, scrolling child of the tab filling it, with its content and list view.
engine::ui::ListView& BuildTabList(engine::Node& tab, float topPadding, float bottomPadding, float spacing);

// The frame every collection detail panel shares: a full-size node with a backdrop that takes
// every tap (nothing behind the panel reacts), a top bar with a close button, the side slide,
// and a body under the bar. Built hidden.
struct DetailPanelFrame {
  engine::Node* root = nullptr;
  engine::Node* body = nullptr;
  UIExtension::Button* closeButton = nullptr;
  SidePanelSlide* slide = nullptr;
};
DetailPanelFrame BuildDetailPanelFrame(engine::Node& parent, const std::string& name);

// An affection bar (0 to 100) for showing, not for input: it takes no taps, so the row or panel
// under it keeps them.
engine::ui::Slider& BuildStatBar(engine::Node& node);
// Shows the bar at a value from 0 to 100.
void ShowStat(engine::ui::Slider& bar, int value);

// The sprite of an image path through the context's lookup; null when there is none.
engine::SpritePtr SpriteOf(const ScreenContext& context, const std::string& imagePath);
// The sprite of a source-list entry (a missing entry names the error image).
engine::SpritePtr SourceSprite(const ScreenContext& context, int sourceCode);
// Language string number n in the current language.
std::string LangText(int n);

// Applies the current language's font to a subtree when it differs from the one applied last
// (rows are built once and refilled often, so the font is set only when the language changed).
void RefreshFont(const ScreenContext& context, engine::Node& root, std::string& appliedFont);

}  // namespace vantor::ui
