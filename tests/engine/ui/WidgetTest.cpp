// Drawing and the widgets: draw order, group alpha and masks; the text element's caches; the
// scroll view's glide and elastic edges; slider, drop-down and safe-area anchors.
#include <gtest/gtest.h>

#include <memory>

#include "FakeDevice.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using testing::FakeDevice;

Node& Box(Node& parent, const char* name, Rect r) {
  Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors({0, 0}, {0, 0});
  n.Transform().SetPivot({0, 0});
  n.Transform().SetAnchoredPosition({r.x, r.y});
  n.Transform().SetSizeDelta({r.width, r.height});
  return n;
}

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    auto device = std::make_unique<FakeDevice>();
    device_ = device.get();
    auto platform = std::make_unique<NullPlatform>(DeviceFacts{}, std::move(device));
    platform_ = platform.get();
    engine_ = std::make_unique<Engine>(std::move(platform), std::make_unique<ManualClock>());
    canvas_ = std::make_unique<Canvas>(*engine_);
  }
  Node& Root() { return canvas_->Root(); }
  FakeDevice* device_ = nullptr;
  NullPlatform* platform_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Canvas> canvas_;
};

TEST_F(WidgetTest, DrawsInTreeOrderWithGroupAlphaAndMaskClips) {
  Node& a = Box(Root(), "a", {0, 0, 100, 100});
  a.AddComponent<Image>().SetColor({255, 0, 0, 255});
  Node& b = Box(Root(), "b", {0, 1820, 100, 100});  // the top-left corner of the canvas
  b.AddComponent<Image>().SetColor({0, 255, 0, 200});
  b.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  b.AddComponent<RectMask>();
  Node& inner = Box(b, "inner", {0, 0, 50, 50});
  inner.AddComponent<Image>();
  Node& hidden = Box(Root(), "hidden", {0, 0, 10, 10});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  engine_->RunFrame();

  ASSERT_EQ(device_->calls.size(), 3u);
  EXPECT_EQ(device_->calls[0].color, (Color{255, 0, 0, 255}));
  EXPECT_FLOAT_EQ(device_->calls[0].rect.y, 1820) << "canvas y-up, pixels y-down";
  EXPECT_EQ(device_->calls[1].color.a, 100) << "200 at half the group's alpha";
  EXPECT_FLOAT_EQ(device_->calls[1].rect.y, 0);
  EXPECT_EQ(device_->calls[2].color.a, 128);
  ASSERT_FALSE(device_->clips.empty());
  bool clippedToB = false;
  for (const RectF& c : device_->clips) clippedToB |= (c.x == 0 && c.y == 0 && c.width == 100 && c.height == 100);
  EXPECT_TRUE(clippedToB);
}

TEST_F(WidgetTest, TurnedGraphicsTurnAboutTheirPivot) {
  // A link bar 200 long and 20 thick, pivot at its start, turned a quarter counter-clockwise:
  // it points up from its start.
  Node& bar = Root().CreateChild("bar");
  bar.Transform().SetAnchors({0, 0}, {0, 0});
  bar.Transform().SetPivot({0, 0.5f});
  bar.Transform().SetAnchoredPosition({500, 1000});
  bar.Transform().SetSizeDelta({200, 20});
  bar.Transform().SetRotation(90);
  bar.AddComponent<Image>();
  engine_->RunFrame();
  ASSERT_EQ(device_->calls.size(), 1u);
  const FakeDevice::Call& c = device_->calls[0];
  EXPECT_EQ(c.kind, "texture") << "a turned plain rectangle is drawn with the white texture";
  EXPECT_NEAR(c.rect.x + c.rect.width / 2, 500, 1e-3);
  EXPECT_NEAR(c.rect.y + c.rect.height / 2, 1920 - 1000 - 100, 1e-3);
}

TEST_F(WidgetTest, TextRendersAgainOnlyWhenTextStyleOrSizeChange) {
  Node& n = Box(Root(), "text", {0, 0, 600, 200});
  Text& text = n.AddComponent<Text>();
  text.SetText("Hello");
  engine_->RunFrame();
  EXPECT_EQ(text.RenderCount(), 1);
  n.Transform().SetAnchoredPosition({10, 10});  // moving is not a change of the picture
  engine_->RunFrame();
  text.SetAlpha(0.5f);  // alpha is a tint
  engine_->RunFrame();
  EXPECT_EQ(text.RenderCount(), 1);
  text.SetText("Hello");
  engine_->RunFrame();
  EXPECT_EQ(text.RenderCount(), 1);
  text.SetFontSize(48);
  engine_->RunFrame();
  EXPECT_EQ(text.RenderCount(), 2);
  n.Transform().SetSizeDelta({500, 200});
  engine_->RunFrame();
  EXPECT_EQ(text.RenderCount(), 3);
  text.SetText("Goodbye");
  engine_->RunFrame();
  EXPECT_EQ(text.RenderCount(), 4);

  // Preferred sizes: unwrapped width; height wrapped at the rectangle's width.
  auto& system = text::TextSystem::Instance();
  EXPECT_FLOAT_EQ(text.PreferredWidth(), system.Measure("Goodbye", text.Style(), 0).preferredWidth);
  EXPECT_FLOAT_EQ(text.PreferredHeight(), system.Measure("Goodbye", text.Style(), 500).preferredHeight);
  // A size scale multiplies the authored size, which a later size or style change keeps.
  const float unscaled = text.PreferredWidth();
  text.SetSizeScale(1.5f);
  EXPECT_FLOAT_EQ(text.Style().fontSize, 72);
  EXPECT_GT(text.PreferredWidth(), unscaled);
  engine_->RunFrame();
  EXPECT_EQ(text.RenderCount(), 5);
  text.SetFontSize(40);
  EXPECT_FLOAT_EQ(text.Style().fontSize, 60);
  text::TextStyle restyled = text.Style();
  restyled.fontSize = 20;
  text.SetStyle(restyled);
  EXPECT_FLOAT_EQ(text.Style().fontSize, 30);
  EXPECT_FLOAT_EQ(text.BaseFontSize(), 20);
  n.Destroy();
  engine_->RunFrame();
  EXPECT_EQ(device_->created - device_->destroyed, 1) << "the text's texture went; the canvas's white one stays";
}

TEST_F(WidgetTest, AReleasedDragGlidesOnAndAnOverscrollSpringsBack) {
  Node& view = Box(Root(), "view", {0, 0, 1080, 1000});
  view.AddComponent<Image>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetContent(&view.CreateChild("content"));
  scroll.SetContentHeight(10000);
  PointerInput& input = canvas_->Input();
  engine_->RunFrame();

  // A flick upwards: 40 units a frame for a few frames.
  input.PointerDown(0, {500, 200}, 0);
  float y = 200;
  for (int i = 0; i < 6; ++i) {
    y += 40;
    input.PointerMove(0, {500, y});
    engine_->RunFrame();
  }
  input.PointerUp(0, {500, y});
  const float released = scroll.ScrollPosition();
  EXPECT_GT(scroll.Velocity(), 0);
  engine_->RunFrames(10);
  EXPECT_GT(scroll.ScrollPosition(), released + 50) << "it glides on";
  EXPECT_EQ(engine_->IdleBudget(), std::optional<int64_t>(0)) << "the loop stays awake while it glides";
  engine_->RunFrames(600);
  EXPECT_FLOAT_EQ(scroll.Velocity(), 0);
  EXPECT_NE(engine_->IdleBudget(), std::optional<int64_t>(0));

  // Pulled down beyond the top: the content follows less than the finger, then springs back.
  scroll.SetScrollPosition(0);
  input.PointerDown(0, {500, 800}, 10);
  input.PointerMove(0, {500, 700});
  input.PointerMove(0, {500, 400});
  EXPECT_LT(scroll.ScrollPosition(), 0);
  EXPECT_GT(scroll.ScrollPosition(), -300);
  input.PointerUp(0, {500, 400});
  engine_->RunFrames(60);
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 0);
  EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0);
  scroll.SetNormalizedPosition(1);
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 9000);
}

TEST_F(WidgetTest, APanningScrollViewMovesBothWaysAndSpringsBackOnEachAxis) {
  Node& view = Box(Root(), "view", {0, 0, 1000, 1000});
  view.AddComponent<Image>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetHorizontal(true);
  scroll.SetContent(&view.CreateChild("content"));
  scroll.SetContentWidth(3000);
  scroll.SetContentHeight(2000);
  PointerInput& input = canvas_->Input();
  engine_->RunFrame();
  EXPECT_FLOAT_EQ(scroll.HorizontalScrollSize(), 2000);
  EXPECT_FLOAT_EQ(scroll.ScrollSize(), 1000);

  // A diagonal drag, up and to the left: the content moves towards its right end and its bottom,
  // as far as the pointer moved since the drag began (the first move, past the threshold).
  input.PointerDown(0, {800, 200}, 0);
  input.PointerMove(0, {700, 250});
  input.PointerMove(0, {500, 400});
  EXPECT_FLOAT_EQ(scroll.HorizontalScrollPosition(), 200);
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 150);
  EXPECT_FLOAT_EQ(scroll.Content()->Transform().AnchoredPosition().x, -200);
  input.PointerUp(0, {500, 400});
  engine_->RunFrames(600);

  // Pulled right beyond the left edge: it gives less than the finger, then springs back; the
  // vertical position stays where it is.
  scroll.SetHorizontalScrollPosition(0);
  scroll.SetScrollPosition(500);
  input.PointerDown(0, {200, 500}, 20);
  input.PointerMove(0, {300, 500});
  input.PointerMove(0, {600, 500});
  EXPECT_LT(scroll.HorizontalScrollPosition(), 0);
  EXPECT_GT(scroll.HorizontalScrollPosition(), -300);
  input.PointerUp(0, {600, 500});
  engine_->RunFrames(60);
  EXPECT_FLOAT_EQ(scroll.HorizontalScrollPosition(), 0);
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 500);
  scroll.SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(scroll.HorizontalScrollPosition(), 2000);

  // Vertical only again: the content is as wide as the viewport and does not pan sideways.
  scroll.SetHorizontal(false);
  engine_->RunFrame();
  EXPECT_FLOAT_EQ(scroll.ContentWidth(), 1000);
  EXPECT_FLOAT_EQ(scroll.HorizontalScrollSize(), 0);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndKeepsItsRange) {
  Node& s = Box(Root(), "slider", {100, 100, 800, 60});
  s.AddComponent<Image>();
  Node& fill = s.CreateChild("fill");
  auto& slider = s.AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetRange(0, 10);
  float reported = -1;
  slider.OnValueChanged().AddListener([&](float v) { reported = v; });
  canvas_->Input().PointerDown(0, {300, 130}, 0);  // a quarter of the way along
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  EXPECT_FLOAT_EQ(reported, 2.5f);
  canvas_->Input().PointerMove(0, {2000, 130});
  canvas_->Input().PointerMove(0, {2100, 130});
  EXPECT_FLOAT_EQ(slider.Value(), 10);
  canvas_->Input().PointerUp(0, {2100, 130});
  EXPECT_FLOAT_EQ(fill.Transform().AnchorMax().x, 1);
  slider.SetWholeNumbers(true);
  slider.SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider.Value(), 3);
  slider.SetValue(-5);
  EXPECT_FLOAT_EQ(slider.Value(), 0);
}

TEST_F(WidgetTest, DropdownOpensOverEverythingAndChoosesAnOption) {
  Node& d = Box(Root(), "dropdown", {100, 1500, 800, 100});
  d.AddComponent<Image>();
  Node& captionNode = d.CreateChild("caption");
  Text& caption = captionNode.AddComponent<Text>();
  auto& dropdown = d.AddComponent<Dropdown>();
  dropdown.SetCaptionText(&caption);
  dropdown.SetOptions({"한국어", "English", "日本語"});
  EXPECT_EQ(caption.GetText(), "한국어");
  Box(Root(), "later sibling", {0, 0, 1080, 1920}).SetActive(true);
  int chosen = -1;
  dropdown.OnValueChanged().AddListener([&](int v) { chosen = v; });

  PointerInput& input = canvas_->Input();
  auto tap = [&](Vec2 p) {
    input.PointerDown(0, p, 0);
    input.PointerUp(0, p);
  };
  tap({500, 1550});
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_EQ(Root().Child(Root().ChildCount() - 1), dropdown.ListNode()) << "the list is above everything";
  // The list opens below the drop-down: items of 110 after a padding of 10.
  Node* item2 = dropdown.ListNode()->Find("Dropdown List/Item 2");
  ASSERT_NE(item2, nullptr);
  tap(item2->Transform().WorldRect().Center());
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(caption.GetText(), "日本語");
  EXPECT_FALSE(dropdown.IsExpanded());
  engine_->RunFrame();

  tap({500, 1550});
  ASSERT_TRUE(dropdown.IsExpanded());
  tap({50, 50});  // on the blocker
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(WidgetTest, SafeAreaAnchorsFollowTheDevice) {
  DeviceFacts& facts = platform_->MutableDevice();
  facts.screenWidth = 540;
  facts.screenHeight = 960;
  facts.safeArea = {0, 48, 540, 960 - 48 - 24};  // a notch above, a bar below
  Node& n = Root().CreateChild("safe");
  n.AddComponent<SafeAreaFitter>();
  const RectTransform& t = n.Transform();
  EXPECT_FLOAT_EQ(t.AnchorMin().x, 0);
  EXPECT_FLOAT_EQ(t.AnchorMax().x, 1);
  EXPECT_NEAR(t.AnchorMin().y, 24.0f / 960, 1e-6);
  EXPECT_NEAR(t.AnchorMax().y, 1 - 48.0f / 960, 1e-6);
  EXPECT_NEAR(t.WorldRect().YMax(), 1920 - 96, 1e-3);
}

}  // namespace
}  // namespace engine::ui
