/*
 * Draws a list of user-interface scenes offscreen and writes each one to its own PNG file.
 * RenderGallery gives every scene a new device, engine and canvas, so no node or widget state
 * carries over to the next picture. A scene function only fills the canvas root with nodes and
 * sets their state; running the frames, drawing and saving follow in one place. Positions are
 * written for a page 1080 units wide with a heading in the top 160. Objects that widgets point to
 * without owning them, such as the list's rows, have to outlive the canvas.
 */
#include "Gallery.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "GalleryRouteMap.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/story/ChatCellTemplates.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Rect;
using engine::Vec2;
namespace ui = engine::ui;

// The colours of the gallery pages.
constexpr Color kPage{236, 238, 243, 255};
constexpr Color kInk{40, 44, 60, 255};
constexpr Color kAccent{88, 118, 226, 255};
constexpr Color kBubble{255, 255, 255, 255};
constexpr Color kBubbleMine{255, 226, 92, 255};

// A node placed by its top-left corner on its parent (canvas units, y measured downwards).
Node& Box(Node& parent, const std::string& name, Rect topLeft) {
  Node& n = parent.CreateChild(name);
  engine::RectTransform& t = n.Transform();
  // With both anchors on the parent's top-left corner, the size delta is the size itself. The
  // transform's y axis points up, hence the minus below: a box at {140, 300} gets the position
  // (140, -300).
  t.SetAnchors({0, 1}, {0, 1});
  t.SetPivot({0, 1});
  t.SetAnchoredPosition({topLeft.x, -topLeft.y});
  t.SetSizeDelta({topLeft.width, topLeft.height});
  return n;
}

// Adds a new Image on each call, so call it once per node. The image is returned so that the
// caller can put a sprite on it.
ui::Image& Fill(Node& n, Color c) {
  auto& image = n.AddComponent<ui::Image>();
  image.SetColor(c);
  return image;
}

// The text sits on a child of its own that stretches over the parent, so it follows the parent's
// size. GalleryRows finds that child by the name Label.
ui::Text& Label(Node& parent, const std::string& text, float size, Color color,
                engine::text::TextAlignment align = engine::text::TextAlignment::MiddleCenter) {
  Node& n = parent.CreateChild("Label");
  n.Transform().SetStretch();
  auto& t = ui::AddLabel(n, size, color, align);
  t.SetText(text);
  return t;
}

// The chat's speech bubble: a rounded rectangle sliced with 40-pixel borders.
engine::SpritePtr MakeBubbleSprite(engine::RenderDevice& device) { return vantor::ui::MakeBubble(device); }

// A checkered picture for the raw image and the plain sprites.
engine::TextureId MakeChecker(engine::RenderDevice& device, int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The squares are 16 pixels wide: at (16, 0) the sum is 1 and the square is light, at (16,
      // 16) it is 2 and dark.
      const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
      uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
      p[0] = dark ? 70 : 230;
      p[1] = dark ? 120 : 200;
      p[2] = dark ? 200 : 120;
      p[3] = 255;
    }
  }
  return device.CreateTexture(w, h, rgba.data());
}

ui::Button& MakeButton(Node& parent, const std::string& text, Rect r, const engine::SpritePtr& bubble) {
  Node& n = Box(parent, "Button " + text, r);
  auto& image = Fill(n, kAccent);
  image.SetSprite(bubble);
  image.SetType(ui::Image::Type::Sliced);
  auto& button = n.AddComponent<ui::Button>();
  ui::ColorBlock colors;
  colors.pressed = {150, 150, 170, 255};
  colors.disabled = {190, 190, 190, 140};
  button.SetColors(colors);
  Label(n, text, 44, {255, 255, 255, 255});
  return button;
}

// Call this first in a scene: Page is an opaque image over the whole root, and the nodes added
// after it are to appear on top.
Node& Heading(Node& root, const std::string& title) {
  Fill(root.CreateChild("Page"), kPage).Transform().SetStretch();
  Node& bar = Box(root, "Heading", {0, 0, 1080, 160});
  Fill(bar, kInk);
  Label(bar, title, 56, {255, 255, 255, 255});
  return bar;
}

// --- scenes ---

void ButtonsScene(Node& root, engine::RenderDevice& device, ui::PointerInput& input) {
  Heading(root, "Buttons");
  auto bubble = MakeBubbleSprite(device);
  MakeButton(root, "Normal", {140, 300, 800, 180}, bubble);
  auto& pressed = MakeButton(root, "Pressed", {140, 560, 800, 180}, bubble);
  auto& disabled = MakeButton(root, "Disabled", {140, 820, 800, 180}, bubble);
  disabled.SetInteractable(false);
  // Press the second button through the input, as a finger would.
  const Rect r = pressed.Transform().WorldRect();
  // No PointerUp follows, so the button is still held down when the picture is taken.
  input.PointerDown(0, r.Center(), 0);
}

void ImagesScene(Node& root, engine::RenderDevice& device) {
  Heading(root, "Images");
  auto bubble = MakeBubbleSprite(device);
  const engine::TextureId checker = MakeChecker(device, 256, 128);
  auto picture = std::make_shared<engine::Sprite>();
  picture->name = "checker";
  picture->texture = checker;
  picture->source = {0, 0, 256, 128};
  picture->width = 256;
  picture->height = 128;

  Fill(Box(root, "Plain colour", {60, 220, 300, 300}), {220, 90, 90, 255});
  Fill(Box(root, "Half alpha", {390, 220, 300, 300}), {220, 90, 90, 128});
  Fill(Box(root, "Stretched sprite", {720, 220, 300, 300}), {255, 255, 255, 255}).SetSprite(picture);
  // The frame is square and the picture twice as wide as high, so with the aspect kept it covers
  // 460 x 230 and the grey frame shows in the rest.
  Node& aspectFrame = Box(root, "Preserve aspect frame", {60, 560, 460, 460});
  Fill(aspectFrame, {210, 214, 224, 255});
  Node& aspect = aspectFrame.CreateChild("Preserve aspect");
  aspect.Transform().SetStretch();
  auto& kept = Fill(aspect, {255, 255, 255, 255});
  kept.SetSprite(picture);
  kept.SetPreserveAspect(true);
  Node& raw = Box(root, "Raw image", {560, 560, 460, 460});
  auto& rawImage = raw.AddComponent<ui::RawImage>();
  rawImage.SetTexture(checker);
  // Half of the texture's width is 128 x 128 pixels, shown in a square box, so the checks stay
  // square here, unlike in the stretched sprite.
  rawImage.SetUvRect({0, 0, 0.5f, 1});
  // Nine-slice bubbles of several sizes: the corners keep their size.
  const Rect sizes[] = {{60, 1080, 300, 140}, {400, 1080, 620, 140}, {60, 1260, 960, 420}, {60, 1720, 180, 140}};
  for (const Rect& s : sizes) {
    auto& b = Fill(Box(root, "Bubble", s), kBubbleMine);
    b.SetSprite(bubble);
    b.SetType(ui::Image::Type::Sliced);
  }
}

// Feeds the list scene with rows of different heights. The template's build function makes a blank
// row, and GetCellView then gives it the colour and text of its index. Since build captures this,
// the object must stay at one address for as long as the list may ask for rows; RenderGallery
// therefore holds it through a unique_ptr.
class GalleryRows : public ui::IListViewDataSource {
 public:
  explicit GalleryRows(engine::SpritePtr bubble) : bubble_(std::move(bubble)) {
    row_.name = "GalleryRow";
    row_.build = [this] {
      auto n = std::make_unique<Node>("Row");
      n->AddComponent<ui::CellView>();
      Node& bg = n->CreateChild("Bubble");
      bg.Transform().SetStretch();
      // On a stretched node the size delta is added to the parent's size, so the bubble is 80
      // narrower and 16 lower than its row: a row of 120 shows a bubble of 104.
      bg.Transform().SetSizeDelta({-80, -16});
      auto& image = bg.AddComponent<ui::Image>();
      image.SetSprite(bubble_);
      image.SetType(ui::Image::Type::Sliced);
      Label(bg, "", 40, kInk);
      return n;
    };
  }
  int GetNumberOfCells(ui::ListView&) override { return 200; }
  // The remainders run 0, 2, 4, 1, 3 and repeat, because 37 % 5 is 2. This gives heights of 120,
  // 200, 280, 160 and 240.
  float GetCellViewSize(ui::ListView&, int i) override { return 120.0f + static_cast<float>((i * 37) % 5) * 40; }
  // Colour and text are both set on every call, so nothing depends on what the cell showed before.
  // The names looked up must match the ones given in build and in Label.
  ui::CellView* GetCellView(ui::ListView& list, int i, int) override {
    ui::CellView* cell = list.GetCellView(row_);
    Node* bubble = cell->GetNode().Find("Bubble");
    bubble->GetComponent<ui::Image>()->SetColor(i % 2 ? kBubble : kBubbleMine);
    bubble->Find("Label")->GetComponent<ui::Text>()->SetText("Cell " + std::to_string(i));
    return cell;
  }

 private:
  engine::SpritePtr bubble_;
  engine::NodeTemplate row_;
};

// Background, mask and scroll rect share one node, and the mask cuts off content that leaves its
// box. The content node starts out empty; the caller or a ListView fills it.
ui::ScrollRect& MakeScrollView(Node& root, Rect r) {
  Node& view = Box(root, "Scroll View", r);
  Fill(view, {214, 220, 232, 255});
  view.AddComponent<ui::RectMask>();
  auto& scroll = view.AddComponent<ui::ScrollRect>();
  scroll.SetContent(&view.CreateChild("Content"));
  return scroll;
}

// The rows go out through the reference because the list still needs them after this function has
// returned, when the frames run.
void ListScene(Node& root, engine::RenderDevice& device, std::unique_ptr<GalleryRows>& rows) {
  Heading(root, "List view (200 cells, 40% down)");
  rows = std::make_unique<GalleryRows>(MakeBubbleSprite(device));
  MakeScrollView(root, {60, 220, 960, 1640});
  Node* view = root.Find("Scroll View");
  auto& list = view->AddComponent<ui::ListView>();
  list.SetTopPadding(20);
  list.SetBottomPadding(20);
  list.SetSpacing(10);
  list.SetDataSource(rows.get());
  // Comes last, when the source, paddings and spacing are in place. 0.4 is the 40% named in the
  // heading.
  list.ReloadData(0.4f);
}

void ScrollScene(Node& root) {
  Heading(root, "Scroll rect (dragged past the top)");
  auto& scroll = MakeScrollView(root, {60, 220, 960, 1640});
  // The last block starts at 40 + 9 * 290 = 2650 and ends at 2900, which leaves 100 units below
  // it. The view shows 1640 at a time.
  scroll.SetContentHeight(3000);
  Node& content = *scroll.Content();
  for (int i = 0; i < 10; ++i) {
    Node& block = Box(content, "Block", {40, 40.0f + static_cast<float>(i) * 290, 880, 250});
    // Both shades stay inside a byte for ten blocks: this one climbs from 120 to 228, the green
    // below falls from 200 to 128.
    const uint8_t shade = static_cast<uint8_t>(120 + i * 12);
    Fill(block, {shade, static_cast<uint8_t>(200 - i * 8), 230, 255});
    Label(block, "Block " + std::to_string(i), 48, kInk);
  }
  // Pulled down beyond the start: the elastic edge shows the background above the content.
  scroll.SetScrollPosition(0);
  // Moves the content node directly instead of through the scroll rect. Negative is down, so a
  // strip of 160 units opens at the top. It has to follow SetScrollPosition, which would otherwise
  // place the content again.
  content.Transform().SetAnchoredPositionY(-160);
}

void SliderScene(Node& root) {
  Heading(root, "Sliders");
  const float values[] = {0, 0.35f, 0.8f, 1};
  for (int i = 0; i < 4; ++i) {
    Node& s = Box(root, "Slider", {120, 320.0f + static_cast<float>(i) * 260, 840, 60});
    Fill(s, {200, 204, 214, 255});
    Node& fill = s.CreateChild("Fill");
    Fill(fill, kAccent);
    Node& track = s.CreateChild("Handle Area");
    track.Transform().SetStretch();
    Node& handle = track.CreateChild("Handle");
    handle.Transform().SetSizeDelta({70, 50});
    Fill(handle, kInk);
    auto& slider = s.AddComponent<ui::Slider>();
    // Both parts are handed over before SetValue, so that the value has a fill and a handle to act
    // on.
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetValue(values[i]);
    if (i == 3) slider.SetInteractable(false);
  }
}

ui::Dropdown& MakeDropdown(Node& root) {
  Node& d = Box(root, "Dropdown", {140, 300, 800, 130});
  Fill(d, {255, 255, 255, 255});
  auto& dropdown = d.AddComponent<ui::Dropdown>();
  ui::Text& caption = Label(d, "", 44, kInk);
  dropdown.SetCaptionText(&caption);
  dropdown.SetOptions({"한국어", "English", "日本語", "繁體中文", "Português", "Deutsch", "Français"});
  dropdown.SetValue(1);
  return dropdown;
}

struct LanguageLine {
  const char* code;
  const char* font;
  const char* text;
};

// One chat line per interface language, in the font that language uses.
constexpr LanguageLine kLanguages[] = {
    {"KOR", "NotoSansKR-Medium", "안녕하세요! 오늘 밤에 잠깐 만날 수 있을까요?"},
    {"ENG", "NotoSansKR-Medium", "Hi! Could we meet for a moment tonight?"},
    {"JPN", "Boku2-Bold", "こんにちは！今夜ちょっと会えますか？"},
    {"CNT", "NotoSansKR-Medium", "你好！今晚可以見個面嗎？"},
    {"PRT", "NotoSansKR-Medium", "Olá! Podemos nos encontrar um pouco hoje à noite?"},
    {"GER", "NotoSansKR-Medium", "Hallo! Können wir uns heute Abend kurz treffen?"},
    {"FRE", "NotoSansKR-Medium", "Salut ! On peut se voir un moment ce soir ?"},
    {"RUS", "NotoSansKR-Medium", "Привет! Можем ненадолго встретиться сегодня вечером?"},
    {"ESP", "NotoSansKR-Medium", "¡Hola! ¿Podemos vernos un momento esta noche?"},
    {"IDN", "NotoSansKR-Medium", "Halo! Bisakah kita bertemu sebentar malam ini?"},
    {"THA", "NotoSansThai-Bold", "สวัสดี! คืนนี้เราเจอกันสักครู่ได้ไหม?"},
    {"VNM", "RobotoCondensed-Regular", "Xin chào! Tối nay chúng ta gặp nhau một lát được không?"},
    {"TUR", "OpenSans-Regular", "Merhaba! Bu akşam kısa bir süre buluşabilir miyiz?"},
    {"CNS", "NotoSansKR-Medium", "你好！今晚可以见个面吗？"},
};

// Stacks one tag and one bubble per language from the top down. The column starts 16 units below
// the heading, and the measured height of each bubble decides where the next one begins.
void TextsScene(Node& root, engine::RenderDevice& device) {
  Heading(root, "Chat bubbles in fourteen languages");
  auto bubble = MakeBubbleSprite(device);
  constexpr float kMaxWidth = 780;           // the text's widest line
  constexpr Vec2 kPadding{70, 30};           // bubble around the text
  float y = 176;
  int i = 0;
  for (const LanguageLine& line : kLanguages) {
    Node& tag = Box(root, std::string("Tag ") + line.code, {20, y, 130, 56});
    Fill(tag, kInk);
    Label(tag, line.code, 30, {255, 255, 255, 255});
    // Sized the way a chat cell sizes itself: width capped, height preferred at that width.
    Node& b = Box(root, std::string("Bubble ") + line.code, {170, y, 100, 100});
    auto& image = Fill(b, i % 2 ? kBubble : kBubbleMine);
    image.SetSprite(bubble);
    image.SetType(ui::Image::Type::Sliced);
    Node& textNode = b.CreateChild("Text");
    textNode.Transform().SetSizeDelta({kMaxWidth, 0});
    auto& text = textNode.AddComponent<ui::Text>();
    engine::text::TextStyle style;
    style.fontName = line.font;
    style.fontSize = 30;
    style.color = kInk;
    text.SetStyle(style);
    text.SetText(line.text);
    text.SetRaycastTarget(false);
    // A short line shrinks to its own width, a long one stops at 780 and wraps. The widest bubble
    // is then 850 and ends at x = 1020, inside the page of 1080.
    const float width = std::min(text.PreferredWidth(), kMaxWidth);
    textNode.Transform().SetSizeDelta({width, 0});
    // Asked only after the final width is set, as the height depends on where the lines break.
    const float height = text.PreferredHeight();
    textNode.Transform().SetSizeDelta({width, height});
    b.Transform().SetSizeDelta({width + kPadding.x, height + kPadding.y});
    y += height + kPadding.y + 8;
    ++i;
  }
}

}  // namespace

// Stops at the first failure and returns it; pictures saved before that stay in the folder.
engine::Status RenderGallery(const std::string& folder, int width, int height) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return engine::Error{"cannot make the gallery folder " + folder + ": " + ec.message()};

  struct Scene {
    const char* file;
    std::function<void(Node&, engine::RenderDevice&, ui::Canvas&)> build;
  };
  // Declared outside the loop so that the rows outlive the canvas whose list points to them, even
  // on the early return after a failed save.
  std::unique_ptr<GalleryRows> rows;
  ui::Dropdown* dropdown = nullptr;
  std::vector<Scene> scenes = {
      {"buttons.png", [](Node& r, engine::RenderDevice& d, ui::Canvas& c) { ButtonsScene(r, d, c.Input()); }},
      {"images.png", [](Node& r, engine::RenderDevice& d, ui::Canvas&) { ImagesScene(r, d); }},
      {"list_view.png", [&rows](Node& r, engine::RenderDevice& d, ui::Canvas&) { ListScene(r, d, rows); }},
      {"scroll_rect.png", [](Node& r, engine::RenderDevice&, ui::Canvas&) { ScrollScene(r); }},
      {"slider.png", [](Node& r, engine::RenderDevice&, ui::Canvas&) { SliderScene(r); }},
      {"dropdown_closed.png",
       [&dropdown](Node& r, engine::RenderDevice&, ui::Canvas&) {
         Heading(r, "Drop-down, closed");
         dropdown = &MakeDropdown(r);
       }},
      {"dropdown_open.png",
       [&dropdown](Node& r, engine::RenderDevice&, ui::Canvas&) {
         Heading(r, "Drop-down, open");
         dropdown = &MakeDropdown(r);
         dropdown->Show();
       }},
      {"texts.png", [](Node& r, engine::RenderDevice& d, ui::Canvas&) { TextsScene(r, d); }},
  };
  // Must outlive scenes, whose entries keep a pointer into page.file and a reference to the page
  // instead of copies.
  const std::vector<GalleryRouteGraphPage> routeGraphPages = GalleryRouteGraphPages();
  for (const GalleryRouteGraphPage& page : routeGraphPages) {
    scenes.push_back({page.file.c_str(), [&page](Node& r, engine::RenderDevice& d, ui::Canvas&) { page.build(r, d); }});
  }

  for (const Scene& scene : scenes) {
    auto device = engine::sdl::SdlRenderDevice::Offscreen(width, height);
    if (!device) return engine::Error{"cannot make an offscreen renderer of " + std::to_string(width) + "x" +
                                      std::to_string(height)};
    // Taken before device is moved into the platform, since building the scene and saving the
    // picture still need it.
    engine::RenderDevice& renderer = *device;
    engine::DeviceFacts facts;
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.safeArea = {0, 0, width, height};
    engine::Engine engine(std::make_unique<engine::NullPlatform>(facts, std::move(device)),
                          std::make_unique<engine::ManualClock>());
    engine::tween::TweenManager tweens(engine);
    {
      ui::Canvas canvas(engine);
      canvas.SetClearColor({20, 22, 30, 255});
      scene.build(canvas.Root(), renderer, canvas);
      engine.RunFrames(2);
      // Drawing, presenting and saving keep this order, so that the file holds the state the
      // widgets have after the two frames.
      canvas.DrawTree();
      renderer.Present();
      const std::string path = (std::filesystem::path(folder) / scene.file).string();
      engine::Status saved = renderer.SavePNG(path);
      if (!saved) return saved;
      std::printf("%s\n", path.c_str());
    }
    // The canvas ended with the block above, so no list points to the rows any more and they can
    // go.
    rows.reset();
  }
  return {};
}
