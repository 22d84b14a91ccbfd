// The keyboard over a canvas: the focus ring's order and reach (what covers a button takes it
// out), pressing with the ring, the pointer hiding it, the scroll keys and the mouse wheel, and
// the tap on a tap-anywhere screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

// A box by its top-left corner in y-down canvas units, as a screen is described.
Node& Box(Node& parent, const char* name, float x, float yDown, float w, float h) {
  Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors({0, 1}, {0, 1});
  n.Transform().SetPivot({0, 1});
  n.Transform().SetAnchoredPosition({x, -yDown});
  n.Transform().SetSizeDelta({w, h});
  n.AddComponent<Image>();
  return n;
}

class KeyboardFocusTest : public ::testing::Test {
 protected:
  KeyboardFocusTest() {
    auto platform = std::make_unique<NullPlatform>(DeviceFacts{});
    platform_ = platform.get();
    engine_ = std::make_unique<Engine>(std::move(platform), std::make_unique<ManualClock>());
    canvas_ = std::make_unique<Canvas>(*engine_);
  }
  Node& Root() { return canvas_->Root(); }
  KeyboardFocus& Focus() { return canvas_->Focus(); }
  Button& AddButton(Node& parent, const char* name, float x, float y, float w = 300, float h = 120) {
    Node& n = Box(parent, name, x, y, w, h);
    Button& b = n.AddComponent<Button>();
    b.OnClick().AddListener([this, name] { pressed_.push_back(name); });
    return b;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (Selectable* b : Focus().Reachable()) names.push_back(b->GetNode().Name());
    return names;
  }
  std::string Ringed() {
    Selectable* b = Focus().Current();
    return b ? b->GetNode().Name() : "";
  }
  NullPlatform* platform_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Canvas> canvas_;
  std::vector<std::string> pressed_;
};

TEST_F(KeyboardFocusTest, TabWalksTheReachableButtonsInReadingOrderAndEnterPressesTheOne) {
  AddButton(Root(), "Below", 100, 600);
  AddButton(Root(), "Right", 600, 100);
  AddButton(Root(), "Left", 100, 104);  // the same row: left before right
  AddButton(Root(), "Hidden", 100, 900).GetNode().SetActive(false);
  AddButton(Root(), "Disabled", 100, 1200).SetInteractable(false);
  AddButton(Root(), "Offscreen", 2000, 100);
  engine_->RunFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Left", "Right", "Below"}));

  EXPECT_EQ(Ringed(), "") << "no ring before the first Tab";
  EXPECT_FALSE(Focus().PressCurrent());
  std::vector<std::string> walked;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(Focus().Move(false));
    walked.push_back(Ringed());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"Left", "Right", "Below", "Left"}));
  ASSERT_TRUE(Focus().Move(true));
  EXPECT_EQ(Ringed(), "Below") << "Shift+Tab goes back, round the end";

  EXPECT_TRUE(Focus().PressCurrent());
  EXPECT_EQ(pressed_, (std::vector<std::string>{"Below"}));

  // The pointer takes over: the ring hides and Enter presses nothing.
  platform_->Inject({PlatformEventType::PointerDown, 5, 5});
  engine_->RunFrame();
  EXPECT_FALSE(Focus().Visible());
  EXPECT_FALSE(Focus().PressCurrent());
}

TEST_F(KeyboardFocusTest, APopupOverTheScreenLeavesOnlyItsOwnButtons) {
  AddButton(Root(), "Screen", 100, 100);
  ASSERT_TRUE(Focus().Move(false));
  EXPECT_EQ(Ringed(), "Screen");

  Node& blocker = Box(Root(), "Blocker", 0, 0, 1080, 1920);  // a popup's dimmed backdrop
  AddButton(blocker, "Yes", 200, 900);
  AddButton(blocker, "No", 600, 900);
  engine_->RunFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(Ringed(), "") << "a covered button loses its ring";
  ASSERT_TRUE(Focus().Move(false));
  EXPECT_EQ(Ringed(), "Yes");

  blocker.SetActive(false);
  engine_->RunFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Screen"}));
  Root().Child(0)->SetActive(false);
  EXPECT_FALSE(Focus().Move(false)) << "nothing to reach";
}

TEST_F(KeyboardFocusTest, ScrollKeysAndTheWheelMoveTheViewInFront) {
  Node& view = Box(Root(), "View", 0, 200, 1080, 1000);
  view.AddComponent<RectMask>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetContent(&view.CreateChild("Content"));
  scroll.SetContentHeight(5000);
  AddButton(*scroll.Content(), "Row", 100, 50);
  engine_->RunFrame();
  ASSERT_EQ(Focus().ScrollTarget(), &scroll);

  struct Case {
    Key key;
    float expected;
  };
  const float page = 1000 * KeyboardFocus::kPageFraction;
  const Case cases[] = {{Key::Down, KeyboardFocus::kLineStep},
                        {Key::PageDown, KeyboardFocus::kLineStep + page},
                        {Key::Up, page},
                        {Key::PageUp, 0},
                        {Key::Up, 0}};  // at the top already
  for (const Case& c : cases) {
    Focus().Scroll(c.key);
    EXPECT_FLOAT_EQ(scroll.ScrollPosition(), c.expected) << "key " << static_cast<int>(c.key);
  }
  EXPECT_FALSE(Focus().Scroll(Key::Left)) << "the view does not pan sideways";
  EXPECT_FALSE(Focus().Scroll(Key::Space));

  // The wheel, two notches towards the player, over the view: the content moves on.
  PlatformEvent wheel{PlatformEventType::Wheel};
  wheel.x = 270;  // window pixels: the canvas point (540, 700) on the half-size window
  wheel.y = 350;
  wheel.wheel = -2;
  platform_->Inject(wheel);
  engine_->RunFrame();
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 2 * ScrollRect::kWheelStep);
  // Switched off (an overlay locks the chat): the wheel leaves it.
  scroll.SetVertical(false);
  platform_->Inject(wheel);
  engine_->RunFrame();
  EXPECT_FLOAT_EQ(scroll.ScrollPosition(), 2 * ScrollRect::kWheelStep);
}

TEST_F(KeyboardFocusTest, TheRingOpensADropDownAndMovesASlider) {
  Node& volume = Box(Root(), "Volume", 100, 100, 800, 80);
  Slider& slider = volume.AddComponent<Slider>();
  slider.SetRange(0, 1);
  slider.SetValue(0.5f);
  Node& language = Box(Root(), "Language", 100, 400, 800, 100);
  Dropdown& dropdown = language.AddComponent<Dropdown>();
  dropdown.SetOptions({"English", "Deutsch", "Français"});
  engine_->RunFrame();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Volume", "Language"}));

  ASSERT_TRUE(Focus().Move(false));
  EXPECT_FALSE(Focus().PressCurrent()) << "a slider takes no click";
  EXPECT_TRUE(Focus().Scroll(Key::Right));
  EXPECT_FLOAT_EQ(slider.Value(), 0.55f);
  EXPECT_TRUE(Focus().Scroll(Key::Left));
  EXPECT_TRUE(Focus().Scroll(Key::Left));
  EXPECT_FLOAT_EQ(slider.Value(), 0.45f);

  // Enter opens the list; its options are all the ring reaches now (Space would tap the backdrop).
  ASSERT_TRUE(Focus().Move(false));
  EXPECT_TRUE(Focus().PressCurrent());
  ASSERT_TRUE(dropdown.IsExpanded());
  engine_->RunFrame();
  ASSERT_TRUE(Focus().Move(false));
  EXPECT_EQ(Ringed(), "Item 0");
  ASSERT_TRUE(Focus().Move(false));
  EXPECT_TRUE(Focus().PressCurrent());
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_FALSE(dropdown.IsExpanded());
}

class TapSurface : public Component, public IPointerClickHandler {
 public:
  int taps = 0;
  void OnPointerClick(PointerEventData&) override { ++taps; }
};

TEST_F(KeyboardFocusTest, TheScreenTapGoesOnlyToASurfaceThatCoversTheCanvas) {
  Node& small = Box(Root(), "Small", 300, 800, 400, 400);
  auto& smallTap = small.AddComponent<TapSurface>();
  EXPECT_FALSE(Focus().TapScreen(0));
  EXPECT_EQ(smallTap.taps, 0);

  Node& title = Box(Root(), "Title", 0, 0, 1080, 1920);
  auto& titleTap = title.AddComponent<TapSurface>();
  EXPECT_TRUE(Focus().TapScreen(0));
  EXPECT_EQ(titleTap.taps, 1);

  // A button in the middle of the screen is pressed only through the ring.
  AddButton(title, "Middle", 390, 900);
  EXPECT_FALSE(Focus().TapScreen(0));
  EXPECT_TRUE(pressed_.empty());
}

}  // namespace
}  // namespace engine::ui
