// Input dispatch: the topmost target gets the press, a tap that turns into a drag is not a
// click, and a scroll view takes drags that start on a button inside it.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// The box sits at r.x, r.y from the parent's bottom-left corner, y up, because anchors and pivot
// are all at {0, 0}. The Image is what makes it a raycast target.
Node& MakeBox(Node& parent, const char* name, Rect r) {
  Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors({0, 0}, {0, 0});
  n.Transform().SetPivot({0, 0});
  n.Transform().SetAnchoredPosition({r.x, r.y});
  n.Transform().SetSizeDelta({r.width, r.height});
  n.AddComponent<Image>();
  return n;
}

struct Clicks {
  int count = 0;
  // The listener keeps this pointer, so the Clicks must stay in place for as long as the button
  // can be clicked.
  void Attach(Button& b) {
    b.OnClick().AddListener([this] { ++count; });
  }
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    auto platform = std::make_unique<NullPlatform>();
    // Ownership moves to the engine on the next line, so the raw pointer for injecting events has
    // to be taken first.
    platform_ = platform.get();
    engine_ = std::make_unique<Engine>(std::move(platform), std::make_unique<ManualClock>());
    canvas_ = std::make_unique<Canvas>(*engine_);
  }
  PointerInput& Input() { return canvas_->Input(); }
  NullPlatform* platform_ = nullptr;
  std::unique_ptr<Engine> engine_;
  // Declared after the engine it refers to, so it is destroyed before it.
  std::unique_ptr<Canvas> canvas_;
};

TEST_F(InputTest, TheTopmostTargetIsHitAndTheClickFollowsOnRelease) {
  Node& root = canvas_->Root();
  // The boxes span 100 to 500 and 300 to 700 on both axes, so {350, 350} lies in both and {150,
  // 150} only in the first.
  Node& below = MakeBox(root, "below", {100, 100, 400, 400});
  Node& above = MakeBox(root, "above", {300, 300, 400, 400});
  Clicks belowClicks, aboveClicks;
  belowClicks.Attach(below.AddComponent<Button>());
  aboveClicks.Attach(above.AddComponent<Button>());

  EXPECT_EQ(Input().Raycast({350, 350}), &above) << "later siblings are on top";
  EXPECT_EQ(Input().Raycast({150, 150}), &below);
  EXPECT_EQ(Input().Raycast({900, 900}), nullptr);

  Input().PointerDown(0, {350, 350}, 0);
  EXPECT_TRUE(above.GetComponent<Button>()->IsPressed());
  Input().PointerUp(0, {352, 351});
  EXPECT_EQ(aboveClicks.count, 1);
  EXPECT_EQ(belowClicks.count, 0);

  // Released somewhere else: no click. Not a raycast target or blocked by a group: not hit.
  Input().PointerDown(0, {350, 350}, 1);
  // The release lands on the lower box while the press began on the upper one, so the upper count
  // stays at 1.
  Input().PointerUp(0, {150, 150});
  EXPECT_EQ(aboveClicks.count, 1);
  above.GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(Input().Raycast({350, 350}), &below);
  below.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  EXPECT_EQ(Input().Raycast({350, 350}), nullptr);
}

TEST_F(InputTest, ATapThatTurnsIntoADragIsNotAClick) {
  Node& b = MakeBox(canvas_->Root(), "button", {100, 100, 600, 600});
  Clicks clicks;
  clicks.Attach(b.AddComponent<Button>());
  // Read from the input rather than fixed, so the moves of half and twice the threshold stay on
  // either side of it if it changes.
  const float threshold = Input().DragThreshold();

  Input().PointerDown(0, {300, 300}, 0);
  Input().PointerMove(0, {300, 300 + threshold * 0.5f});  // within the threshold: still a tap
  Input().PointerUp(0, {300, 300 + threshold * 0.5f});
  EXPECT_EQ(clicks.count, 1);

  Input().PointerDown(0, {300, 300}, 1);
  Input().PointerMove(0, {300, 300 + threshold * 2});
  Input().PointerMove(0, {300, 300});  // back over the press point: still a drag
  Input().PointerUp(0, {300, 300});
  EXPECT_EQ(clicks.count, 1);
  EXPECT_FALSE(b.GetComponent<Button>()->IsPressed());
}

TEST_F(InputTest, AScrollViewTakesDragsThatStartOnAButtonInsideIt) {
  Node& view = MakeBox(canvas_->Root(), "view", {0, 0, 1080, 1000});
  auto& scroll = view.AddComponent<ScrollRect>();
  Node& content = view.CreateChild("content");
  scroll.SetContent(&content);
  // 3000 of content in a view of 1000 leaves 2000 to scroll, so the 200 expected below is not
  // clamped.
  scroll.SetContentHeight(3000);
  scroll.SetElastic(false);
  Node& b = content.CreateChild("button");
  b.Transform().SetStretch();
  b.AddComponent<Image>();
  Clicks clicks;
  clicks.Attach(b.AddComponent<Button>());

  Input().PointerDown(0, {500, 500}, 0);
  EXPECT_TRUE(b.GetComponent<Button>()->IsPressed());
  Input().PointerMove(0, {500, 600});
  EXPECT_TRUE(scroll.Dragging());
  EXPECT_FALSE(b.GetComponent<Button>()->IsPressed()) << "the press ends when the drag begins";
  // The move to 600 only began the drag. From there to 800 makes 200, not the 300 measured from
  // the press at 500.
  Input().PointerMove(0, {500, 800});
  // The content follows the pointer from where the drag began.
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 200);
  Input().PointerUp(0, {500, 800});
  EXPECT_EQ(clicks.count, 0);
  EXPECT_FALSE(scroll.Dragging());

  // Vertical scrolling switched off: drags do not move it.
  scroll.SetVertical(false);
  Input().PointerDown(0, {500, 500}, 5);
  Input().PointerMove(0, {500, 900});
  Input().PointerUp(0, {500, 900});
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 200);
}

// A tap handler like the chat area's: it reads the tap time and the count of quick taps.
class TapRecorder : public Component, public IPointerClickHandler {
 public:
  std::vector<std::pair<double, int>> taps;
  void OnPointerClick(PointerEventData& e) override { taps.emplace_back(e.clickTime, e.clickCount); }
};

TEST_F(InputTest, ClicksCarryTheirTimeAndCountQuickRepeats) {
  Node& area = MakeBox(canvas_->Root(), "chat", {0, 0, 1080, 1920});
  auto& rec = area.AddComponent<TapRecorder>();
  // The second tap comes 0.2 s after the first and counts as its repeat; the third comes 1.3 s
  // after the second and starts again at 1. PointerUp takes no time, so the click carries the time
  // of its press.
  for (double t : {1.0, 1.2, 2.5}) {
    Input().PointerDown(0, {500, 500}, t);
    Input().PointerUp(0, {500, 500});
  }
  using Taps = std::vector<std::pair<double, int>>;
  EXPECT_EQ(rec.taps, (Taps{{1.0, 1}, {1.2, 2}, {2.5, 1}}));
}

TEST_F(InputTest, WindowEventsAreMappedOntoTheCanvas) {
  // The default device is 540 x 960: half the reference canvas.
  Node& b = MakeBox(canvas_->Root(), "button", {0, 1420, 540, 500});  // the top-left quarter
  Clicks clicks;
  clicks.Attach(b.AddComponent<Button>());
  // Window y runs down and canvas y up: window {100, 100} doubles to 200 across and 200 from the
  // top, which is canvas {200, 1720}, inside the box. Without the flip y would be 200 and the
  // click would miss.
  platform_->Inject({PlatformEventType::PointerDown, 100, 100, 0});
  platform_->Inject({PlatformEventType::PointerUp, 100, 100, 0});
  engine_->RunFrame();
  EXPECT_EQ(clicks.count, 1);
  // The window's centre maps to the canvas's centre, so this checks the scale; the click above
  // checks the flip.
  const Vec2 p = canvas_->WindowToCanvas(270, 480);
  EXPECT_FLOAT_EQ(p.x, 540);
  EXPECT_FLOAT_EQ(p.y, 960);
}

TEST_F(InputTest, ButtonStatesTintTheirGraphic) {
  Node& n = MakeBox(canvas_->Root(), "button", {0, 0, 200, 200});
  auto& button = n.AddComponent<Button>();
  ColorBlock colors;
  colors.pressed = {100, 100, 100, 255};
  colors.disabled = {50, 50, 50, 128};
  button.SetColors(colors);
  Image* image = n.GetComponent<Image>();
  EXPECT_EQ(image->Tint(), colors.normal);
  Input().PointerDown(0, {50, 50}, 0);
  EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
  EXPECT_EQ(image->Tint(), colors.pressed);
  Input().PointerUp(0, {50, 50});
  EXPECT_EQ(image->Tint(), colors.normal);
  int clicks = 0;
  // Added after the first press and release, so the count covers only the press made while the
  // group is off.
  button.OnClick().AddListener([&] { ++clicks; });
  n.AddComponent<CanvasGroup>().SetInteractable(false);
  button.SetInteractable(true);  // its own flag is on, the group's is off
  EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
  // Setting the colours again applies the tint of the state the button is in now.
  button.SetColors(colors);
  EXPECT_EQ(image->Tint(), colors.disabled);
  Input().PointerDown(0, {50, 50}, 1);
  Input().PointerUp(0, {50, 50});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine::ui
