// What the overlays' presenters put into their nodes: the focused portrait and bubble, the
// monologue's picture, words and pulse, the forced picture's size.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatOverlays.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

using engine::Vec2;

// Drives the focused, monologue and forced-picture presenters directly through Activate and reads
// the scene nodes back, without starting a chain of records. The fixture builds the overlays on
// its own canvas and answers sprite lookups from a map; a test adds its records, their text rows
// and the pictures it needs before it activates anything. Activations within a test go to the same
// presenter, so what one leaves behind is the starting state of the next.
constexpr float kPulse = 1.05f;

// The order of setup matters: the overlay nodes are built and the sprite lookup is connected
// before Initialize runs, and the fonts are loaded before any text is measured. A name that is
// absent from the map yields a null sprite, which is how the tests stand in for a picture the
// atlases lack.
class OverlayPresenterTest : public StoryTest {
 public:
  OverlayPresenterTest() {
    EXPECT_TRUE(engine::text::TextSystem::Instance().LoadManifest(VELM_TEST_DATA_DIR "/Fonts/manifest.json").Ok());
    // The Text helper fills in only the English column, so the language is pinned to English for
    // the rows to be found.
    Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });
    overlays_ = &vantor::ui::BuildChatOverlays(canvas_.Root(), chat_, style_, nullptr);
    auto lookup = [this](const std::string& name) -> engine::SpritePtr {
      auto found = sprites_.find(name);
      return found == sprites_.end() ? nullptr : found->second;
    };
    vantor::ui::ConnectOverlaySprites(chat_, lookup);
    chat_.Initialize();
  }
  ~OverlayPresenterTest() override {
    // The lookup captures this fixture, and sprites_ is destroyed before the base class that holds
    // chat_, so the lookup is disconnected while both still exist.
    vantor::ui::ConnectOverlaySprites(chat_, nullptr);
    Manager::StringTable::SetLanguageSource(nullptr);
  }

  // Keyed by the bare name, while Source rows carry a path: "Images/portrait_01" has to reach the
  // lookup as "portrait_01" for the sprite to be found.
  void Sprite(const std::string& name, float w, float h) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = w;
    sprite->height = h;
    sprites_[name] = sprite;
  }
  void Source(int num, const char* image) {
    ::SourceList row;
    row.Num = num;
    row.Image = image;
    Table::SourceList.Add(row);
  }
  void Text(int num, const char* eng) {
    ::ChatLanguage row;
    row.num = num;
    row.eng = eng;
    Table::ChatLanguage.Add(row);
  }
  // Gives "" both for a null image and for an image without a sprite, so a case can write "" for a
  // hidden picture.
  static std::string SpriteOf(const engine::ui::Image* image) {
    return image && image->GetSprite() ? image->GetSprite()->name : "";
  }

  vantor::ui::ChatCellStyle style_;
  engine::tween::TweenManager tweens_{engine_};
  engine::ui::Canvas canvas_{engine_};
  engine::Node* overlays_ = nullptr;
  std::map<std::string, engine::SpritePtr> sprites_;
};

// The cases depend on their order, because a record without a usable Param keeps the portrait of
// the case before it. The height is fixed at 1080 and the width follows the sprite's proportion:
// 500 x 1000 gives 540, 800 x 1000 gives 864. In the last case the number 43 is valid and has a
// source row but no sprite, so the image is hidden; its node keeps the earlier size of 864 x 1080.
TEST_F(OverlayPresenterTest, TheFocusedPortraitComesFromAParamAndStaysUntilTheNextOne) {
  Source(41, "Images/portrait_01");
  Source(42, "Images/portrait_02");
  Source(43, "Images/missing");
  Sprite("portrait_01", 500, 1000);
  Sprite("portrait_02", 800, 1000);
  const Slot none{};
  struct Case {
    int id;
    Slot slot;
    const char* portrait;  // "" hidden
    Vec2 size;
  };
  const Case cases[] = {
      {10000100, {Command::Param, Parameter::None, "41"}, "portrait_01", {540, 1080}},
      {10000101, none, "portrait_01", {540, 1080}},                                  // kept
      {10000102, {Command::Param, Parameter::None, "42"}, "portrait_02", {864, 1080}},
      {10000103, {Command::Param, Parameter::None, "4x"}, "portrait_02", {864, 1080}},  // no number: kept
      {10000104, {Command::Param, Parameter::None, "43"}, "", {864, 1080}},           // no such sprite
  };
  auto& focused = chat_.focusedChatPopoverUIComponent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Add(MakeRecord(c.id, NodeType::NormalDialog_Focused, {}, {c.slot}));
    Text(c.id, "Look at me.");
    focused.Activate(c.id, true);
    EXPECT_TRUE(focused.IsShowing());
    EXPECT_TRUE(focused.SnapToBottomOnInactive);
    EXPECT_EQ(SpriteOf(focused.profileImage.Get()), c.portrait);
    EXPECT_EQ(focused.profileImage->GetNode().ActiveSelf(), *c.portrait != '\0');
    EXPECT_EQ(focused.profileImage->Transform().SizeDelta(), c.size);
  }
}

TEST_F(OverlayPresenterTest, TheFocusedBubbleWrapsItsTextAtTheMaximumWidth) {
  Text(10000100, "Hi.");
  Text(10000101, "Dain, a light is only as strong as the one who keeps it. It's your turn now, and I know you will keep it.");
  Add(MakeRecord(10000100, NodeType::NormalDialog_Focused, {}));
  Add(MakeRecord(10000101, NodeType::NormalDialog_Focused, {}));
  auto& focused = chat_.focusedChatPopoverUIComponent;
  float oneLine = 0;
  for (int id : {10000100, 10000101}) {
    SCOPED_TRACE(id);
    focused.Activate(id, false);
    engine::ui::Text& words = *focused.text.Get();
    const Vec2 text = words.Transform().SizeDelta();
    // The width is the maximum even for "Hi."; only the height follows the words, and the bubble
    // is that text box plus the padding.
    EXPECT_FLOAT_EQ(text.x, focused.textMaxWidth);
    EXPECT_FLOAT_EQ(text.y, words.PreferredHeight());
    EXPECT_EQ(focused.chatBackground->Transform().SizeDelta(), text + focused.textPadding);
    if (id == 10000100) oneLine = text.y;
  }
  // Both heights come from the same width, so a height above one and a half times the short line's
  // can only come from further lines.
  EXPECT_GT(focused.text->Transform().SizeDelta().y, 1.5f * oneLine) << "the long line wraps";
}

// The three records separate two decisions. The alignment follows the record's thumbnail number: 0
// gives MiddleLeft, while 84 and 85 give UpperCenter. The position of the words and the panel's
// size follow whether a picture really shows, so record 85, whose sprite is absent, is laid out
// like a card without a picture but keeps the centred alignment.
TEST_F(OverlayPresenterTest, TheMonologueShowsItsPictureAboveTheWordsOrTheWordsAlone) {
  Source(84, "Images/mono_01");
  Sprite("mono_01", 800, 1000);
  Add(MakeRecord(10000100, NodeType::Monolog, {}, {}, 0, 84));
  Add(MakeRecord(10000101, NodeType::Monolog, {}, {}, 0, 0));
  Add(MakeRecord(10000102, NodeType::Monolog, {}, {}, 0, 85));  // a picture the atlases lack
  Text(10000100, "The lighthouse;was dark.");
  Text(10000101, "The water rose.");
  Text(10000102, "Gone.");
  Source(85, "Images/mono_02");
  auto& monolog = chat_.monologPopoverUIComponent;
  using Align = engine::text::TextAlignment;
  struct Case {
    int id;
    bool picture;
    Align align;
    const char* words;
  };
  // The semicolon in the first record's text is shown as a line break.
  const Case cases[] = {{10000100, true, Align::UpperCenter, "The lighthouse\nwas dark."},
                        {10000101, false, Align::MiddleLeft, "The water rose."},
                        {10000102, false, Align::UpperCenter, "Gone."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    monolog.Activate(c.id);
    engine::ui::Text& words = *monolog.text.Get();
    EXPECT_EQ(monolog.thumbnailImage->GetNode().ActiveSelf(), c.picture);
    if (c.picture) {
      EXPECT_EQ(SpriteOf(monolog.thumbnailImage.Get()), "mono_01");
    }
    EXPECT_EQ(words.Style().alignment, c.align);
    // The words hang from the panel's top (below the picture when it shows) and the panel fits
    // them: short words make a short card.
    EXPECT_EQ(words.Transform().AnchoredPosition(), (Vec2{0, -monolog.TextTop(c.picture)}));
    EXPECT_EQ(words.GetText(), c.words);
    const float wordsHeight = words.Transform().SizeDelta().y;
    EXPECT_FLOAT_EQ(wordsHeight, words.PreferredHeight());
    EXPECT_LE(words.Transform().SizeDelta().x, 700);
    EXPECT_EQ(monolog.backgroundImageRectTransform->Transform().SizeDelta(), monolog.PanelSize(wordsHeight, c.picture));
    // An upper bound that a panel of fixed, generous height would break, since these texts are
    // only a line or two high.
    EXPECT_LT(monolog.backgroundImageRectTransform->Transform().SizeDelta().y,
              monolog.TextTop(c.picture) + 3 * wordsHeight);
  }
}

// The record has no thumbnail, yet the thumbnail node's scale is checked too: the pulse moves it
// whether or not the picture is visible.
TEST_F(OverlayPresenterTest, TheMonologuePulsesForeverUntilItCloses) {
  Add(MakeRecord(10000100, NodeType::Monolog, {}, {}, 0, 0));
  Text(10000100, "Quiet.");
  auto& monolog = chat_.monologPopoverUIComponent;
  ASSERT_TRUE(monolog.animateOnActive);
  engine::Node& panel = *monolog.backgroundImageRectTransform.Get();
  engine::Node& thumb = monolog.thumbnailImage->GetNode();
  // The scale of a move that starts at `start`, from a to b in half a second, at time t.
  auto move = [](double t, double start, float a, float b) {
    // Clamping holds the scale at a before the move starts and at b once its half second is over,
    // so the pauses between moves need no case of their own.
    const double f = std::clamp((t - start) / 0.5, 0.0, 1.0);
    return a + (b - a) * engine::tween::Evaluate(engine::tween::Ease::InOutCubic, static_cast<float>(f));
  };
  // One loop lasts 1.5 seconds: the panel grows from 0 to 0.5, rests until 0.75, shrinks until
  // 1.25 and rests again. The thumbnail does the same with a lag of 0.25, so its shrinking ends
  // exactly with the loop. At t = 2.5 the loop time is 1.0: the panel is halfway down at 1.025,
  // while the thumbnail is just starting down from 1.05.
  auto expected = [&move](double t, double lag) {
    const double loop = std::fmod(t, 1.5);
    return loop < 0.75 + lag ? move(loop, lag, 1, kPulse) : move(loop, 0.75 + lag, kPulse, 1);
  };
  int frame = 0;  // frames since the pulse began; it shows its start in the first
  // Steps only the frames still missing, at 60 per second, so 0.25 means frame 15. Time cannot run
  // backwards, so the times passed in must ascend until frame is reset.
  auto runTo = [&](double seconds) {
    const int target = static_cast<int>(std::lround(seconds * 60));
    Frames(target - frame);
    frame = target;
  };
  auto expectAt = [&](double t) {
    SCOPED_TRACE(t);
    runTo(t);
    EXPECT_NEAR(panel.Transform().LocalScale().x, expected(t, 0), 1e-3);
    EXPECT_NEAR(thumb.Transform().LocalScale().x, expected(t, 0.25), 1e-3);
    EXPECT_FLOAT_EQ(panel.Transform().LocalScale().x, panel.Transform().LocalScale().y);
  };

  monolog.Activate(10000100);
  Frames(1);
  for (double t : {0.0, 0.25, 0.5, 0.6, 0.75, 1.0, 1.25, 1.4, 1.75, 2.0, 2.5, 3.1}) expectAt(t);

  // A second opening starts the pulse again from its beginning, once.
  monolog.Activate(10000100);
  Frames(1);
  frame = 0;
  // A count of one shows that the second opening replaced the running sequence; a leftover one
  // would go on writing to the same scales.
  EXPECT_EQ(tweens_.Count(), 1u);
  // Ends at 1.0, where the panel is at 1.025 and the thumbnail at 1.05, so closing has scales to
  // restore on both.
  for (double t : {0.25, 0.5, 1.0}) expectAt(t);

  // Closing stops it with both back at their size.
  chat_.SetPopoverUIComponent(vantor::ui::ePopoverUI::NONE, nullptr, false, false);
  EXPECT_FALSE(monolog.IsShowing());
  EXPECT_EQ(monolog.PulseSequence(), nullptr);
  // Half a second more would let a surviving tween move the scales away from 1 again.
  Frames(30);
  EXPECT_EQ(panel.Transform().LocalScale(), (Vec2{1, 1}));
  EXPECT_EQ(thumb.Transform().LocalScale(), (Vec2{1, 1}));
  EXPECT_EQ(tweens_.Count(), 0u);
}

TEST_F(OverlayPresenterTest, TheForcedPictureSpansTheOverlayAndAMissingOneStaysHidden) {
  Sprite("popup_01", 400, 200);
  Add(MakeRecord(10000100, NodeType::Image_ForcePopup, {}));
  Add(MakeRecord(10000101, NodeType::Image_ForcePopup, {}));
  Text(10000100, "popup_01");
  Text(10000101, "popup_99");
  auto& picture = chat_.imagePopoverUIComponent;
  Frames(1);  // lays the canvas out
  picture.Activate(10000100, true);
  EXPECT_TRUE(picture.IsShowing());
  EXPECT_EQ(SpriteOf(picture.contentImage.Get()), "popup_01");
  // The rectangle of 1080 x 960 does not have the sprite's 2:1 proportion, so this flag is what
  // keeps the picture from being stretched.
  EXPECT_TRUE(picture.contentImage->PreserveAspect());
  // The overlay is 1080 x 1920: (W, H x h / w).
  EXPECT_EQ(picture.contentImage->Transform().SizeDelta(), (Vec2{1080, 960}));

  // Closes the first picture, so that the hidden state checked below belongs to the second
  // activation.
  chat_.SetPopoverUIComponent(vantor::ui::ePopoverUI::NONE, nullptr, false, false);
  picture.Activate(10000101, false);
  EXPECT_FALSE(picture.IsShowing());
  EXPECT_FALSE(overlays_->Find("Picture")->ActiveSelf());
}

}  // namespace
}  // namespace storytest
