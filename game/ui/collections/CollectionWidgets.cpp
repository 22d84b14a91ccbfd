/*
 * Supplies the node layouts, buttons, lists and panel frames from which the collection tabs are
 * put together, along with sprite, text and font lookups. The builders add nodes under the one
 * they are given and return the component the caller goes on to configure. Child order matters in
 * them, since later children lie over earlier ones. Pictures made here take no taps, so that the
 * button or backdrop around them does.
 */
#include "game/ui/collections/CollectionWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/StringTable.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/shell/ScreenContext.h"
#include "game/ui/shell/SidePanelSlide.h"

namespace vantor::ui {

// Both anchors are the same point, so the size delta is the node's whole size and does not follow
// the parent's.
void PlaceAt(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
  engine::RectTransform& t = node.Transform();
  t.SetAnchors(anchor, anchor);
  t.SetPivot(pivot);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
}

// The anchors span the parent's width, so the size delta is what to take off it, and unequal
// margins shift the centre. With margins 100 and 40 in a parent 1080 wide, the row is 1080 - 140 =
// 940 wide and its centre moves right by 30, so it runs from 100 to 1040. Y grows upwards, hence
// the negated top.
void PlaceTopRow(engine::Node& node, float top, float height, float leftMargin, float rightMargin) {
  engine::RectTransform& t = node.Transform();
  t.SetAnchors({0, 1}, {1, 1});
  t.SetPivot({0.5f, 1});
  t.SetAnchoredPosition({(leftMargin - rightMargin) / 2, -top});
  t.SetSizeDelta({-(leftMargin + rightMargin), height});
}

engine::ui::Text& AddCollectionLabel(engine::Node& node, float fontSize, engine::Color colour,
                                     engine::text::TextAlignment alignment) {
  return engine::ui::AddLabel(node, fontSize, colour, alignment);
}

engine::ui::Image& AddPicture(engine::Node& node, engine::Color colour) {
  auto& image = node.AddComponent<engine::ui::Image>();
  image.SetColor(colour);
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::ListView& BuildTabList(engine::Node& tab, float topPadding, float bottomPadding, float spacing) {
  engine::Node& scroll = tab.CreateChild("List");
  scroll.Transform().SetStretch();
  scroll.AddComponent<engine::ui::RectMask>();
  // A clear backdrop so drags that start between rows still scroll the list.
  scroll.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
  auto& scroller = scroll.AddComponent<engine::ui::ScrollRect>();
  scroller.SetContent(&scroll.CreateChild("Content"));
  auto& list = scroll.AddComponent<engine::ui::ListView>();
  list.SetTopPadding(topPadding);
  list.SetBottomPadding(bottomPadding);
  list.SetSpacing(spacing);
  return list;
}

// An empty path and a context without a sprite lookup both give null, so callers must be ready for
// no sprite.
engine::SpritePtr SpriteOf(const ScreenContext& context, const std::string& imagePath) {
  if (imagePath.empty() || !context.sprites) return nullptr;
  return context.sprites(imagePath);
}

engine::SpritePtr SourceSprite(const ScreenContext& context, int sourceCode) {
  return SpriteOf(context, DataBaseManager::Ins().GetSourceList(sourceCode).Image);
}

std::string LangText(int n) { return Manager::StringTable().Lang(n).content; }

// The caller keeps appliedFont for its own subtree, and the name is stored only after the font was
// applied. Text added under root later is not restyled until the font name changes, so build the
// labels before the first call. Without a font manager nothing happens.
void RefreshFont(const ScreenContext& context, engine::Node& root, std::string& appliedFont) {
  if (!context.fonts) return;
  if (appliedFont == context.fonts->CurrentFontName()) return;
  context.fonts->ChangeFont(&root);
  appliedFont = context.fonts->CurrentFontName();
}

namespace {

// Two crossed bars: a close mark that needs no glyph of any font.
void BuildCloseMark(engine::Node& button) {
  for (float angle : {45.0f, -45.0f}) {
    engine::Node& bar = button.CreateChild("Bar");
    PlaceAt(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 8});
    bar.Transform().SetRotation(angle);
    AddPicture(bar, collection_look::kOnBar);
  }
}

}  // namespace

// The transitions are chosen before the target graphic is attached, and the saved colour is put
// back last, after both steps that could restyle the graphic.
UIExtension::Button& AddButton(engine::Node& node, engine::ui::Graphic& target, UIExtension::TransitionType transitions) {
  // A new button styles the graphic of its node with the default transitions at once: keep the
  // colour the graphic was given.
  const engine::Color colour = target.GetColor();
  auto& button = node.AddComponent<UIExtension::Button>();
  button.transitionType = transitions;
  button.SetTargetGraphic(&target);
  target.SetColor(colour);
  return button;
}

DetailPanelFrame BuildDetailPanelFrame(engine::Node& parent, const std::string& name) {
  namespace look = collection_look;
  DetailPanelFrame frame;
  engine::Node& root = parent.CreateChild(name);
  root.Transform().SetStretch();
  root.AddComponent<engine::ui::Image>().SetColor(look::kPanel);
  frame.root = &root;
  frame.slide = &root.AddComponent<SidePanelSlide>();

  engine::Node& body = root.CreateChild("Body");
  body.Transform().SetStretch();
  // Stretched, then shortened by the bar's height and moved down by half of it, so that only the
  // top edge gives way. In a panel 1920 high with the bar at 170, the body is 1750 high and
  // lowered by 85, which puts it from 170 down to the bottom.
  body.Transform().SetSizeDelta({0, -look::kPanelBarHeight});
  body.Transform().SetAnchoredPosition({0, -look::kPanelBarHeight / 2});
  frame.body = &body;

  engine::Node& bar = root.CreateChild("TopBar");
  PlaceTopRow(bar, 0, look::kPanelBarHeight);
  AddPicture(bar, look::kPanelBar);
  engine::Node& close = bar.CreateChild("CloseButton");
  PlaceAt(close, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {130, 130});
  auto& closeImage = close.AddComponent<engine::ui::Image>();
  // Fully transparent: the image is there as the tap area of 130 by 130, and the crossed bars are
  // what shows.
  closeImage.SetColor({255, 255, 255, 0});
  // The panels' Close() plays the click sound where they want one.
  auto& button = AddButton(close, closeImage, UIExtension::TransitionType::Scale);
  BuildCloseMark(close);
  frame.closeButton = &button;
  root.SetActive(false);
  return frame;
}

UIExtension::Button& BuildCardButton(engine::Node& node) {
  namespace look = collection_look;
  engine::Node& card = node.CreateChild("Card");
  card.Transform().SetStretch();
  // Negative deltas shrink the stretched card: a row of 1080 by 380 gets a card of 1008 by 360,
  // leaving 36 at each side and 10 above and below.
  card.Transform().SetSizeDelta({-2 * look::kRowMargin, -look::kRowGap});
  auto& image = card.AddComponent<engine::ui::Image>();
  image.SetColor(look::kCard);
  // This button plays the click sound itself, so its listeners should not call PlayClickSound() as
  // well.
  auto& button = AddButton(card, image, UIExtension::TransitionType::Scale | UIExtension::TransitionType::Sound);
  button.scaleFactorOnPressed = 0.98f;
  return button;
}

engine::ui::Slider& BuildStatBar(engine::Node& node) {
  engine::Node& track = node.CreateChild("Background");
  track.Transform().SetStretch();
  AddPicture(track, collection_look::kBarTrack);
  engine::Node& fillArea = node.CreateChild("FillArea");
  fillArea.Transform().SetStretch();
  engine::Node& fill = fillArea.CreateChild("Fill");
  fill.Transform().SetStretch();
  AddPicture(fill, collection_look::kAccent);
  auto& bar = node.AddComponent<engine::ui::Slider>();
  // Switched off for input, as the bar only displays; the track and fill are pictures that let
  // taps through.
  bar.SetInteractable(false);
  bar.SetFillRect(&fill);
  bar.SetRange(0, 100);
  bar.SetWholeNumbers(true);
  return bar;
}

// Sets the value without notifying, so a refresh does not look like a change by the player, and
// shows the bar's node again in case the caller had hidden it.
void ShowStat(engine::ui::Slider& bar, int value) {
  bar.SetRange(0, 100);
  bar.SetValueWithoutNotify(static_cast<float>(value));
  bar.GetNode().SetActive(true);
}

}  // namespace vantor::ui
