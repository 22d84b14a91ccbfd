// The chat view on the engine's list view: the cells of a played chapter, their measured
// heights, the choice buttons and a picture of the chat. Set VELM_STORY_SHOTS to a folder to
// keep the pictures.
#include <cstdlib>

#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/startup/ChapterLoader.h"
#include "game/story/ChatCellTemplates.h"
#include "game/story/ChatView.h"
#include "game/story/FixtureStory.h"
#include "game/story/StoryTestSupport.h"
#include "game/story/SelectCell.h"
#include "game/ui/shell/SidePanelSlide.h"

namespace storytest {
namespace {

using engine::Node;

// Plays a compiled fixture story through the chat component, its view and a chapter loader,
// drawing on an offscreen 540x960 device. The loader's start hook lays out the saved cells and
// starts the record chain, while the chat and the game call back into the loader through the reset
// and next-chapter hooks. Most tests therefore set an id, start the chapter and wait until loads_
// is 1 and the chain is idle before they look at cells. The others fill the tables themselves or
// drive the view directly.
class ChatViewTest : public StoryTest {
 public:
  ChatViewTest() : StoryTest(engine::sdl::SdlRenderDevice::Offscreen(540, 960)) {
    CompileFixtureStory(content_ / "StreamingAssets");
    // A borrowed pointer that the fixture never deletes. It may be null when no offscreen device
    // could be made, which the first test asserts against.
    device_ = engine_.GetPlatform().Renderer();
    templates_ = vantor::ui::MakeChatCellTemplates(vantor::ui::ChatCellStyle{}, device_);
    view_ = std::make_unique<vantor::ui::ChatView>(canvas_.Root(), chat_);
    chat_.Initialize();
    // The order matters: the chat is initialised, the saved cells are laid out, and only then does
    // the record chain start adding to them. The counter lets a test tell that the loader has come
    // this far.
    auto init = [this] {
      ++loads_;
      chat_.Initialize();
      chat_.ResizeScrollRect(true);
      chat_.StartProcessChatData(false);
    };
    loader_.InitChatUI = init;
    // The chat and the game reach the same loader method, so a reset asked for by either one takes
    // the same path.
    auto reset = [this](int id) { loader_.ResetChatDataPoc(id); };
    chat_.SetResetChatDataPoc(reset);
    game_.resetChatDataPoc = [this](int id) { return loader_.ResetChatDataPoc(id); };
    game_.nextChapterStart = [this] { loader_.NextChapterStart(); };
    // Fixes the language to English, because the rows added below fill only their eng column. The
    // source is static state, so the destructor has to clear it.
    Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });
    for (auto [num, name] : {std::pair{100, "Mina"}, std::pair{101, "Me"}, std::pair{105, "Until tomorrow"}}) {
      ::Language row;
      row.num = num;
      row.eng = name;
      Table::Language.Add(row);
    }
  }
  ~ChatViewTest() override {
    // The view goes first, while the chat and the canvas it was built on still exist. Without the
    // reset of the language source below, English would stay in force for tests that run later in
    // the same process.
    view_.reset();
    Manager::StringTable::SetLanguageSource(nullptr);
  }

  // Draws the canvas once outside the frame loop and saves what the device shows. With the
  // variable unset the picture lands in the test's content folder. The size check catches a file
  // that was created but holds next to no image data.
  void Shot(const std::string& name) {
    canvas_.DrawTree();
    device_->Present();
    const char* folder = std::getenv("VELM_STORY_SHOTS");
    const std::filesystem::path path = (folder ? std::filesystem::path(folder) : content_) / name;
    EXPECT_TRUE(device_->SavePNG(path.string()).Ok());
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }

  engine::RenderDevice* device_ = nullptr;
  engine::tween::TweenManager tweens_{engine_};
  // Declared before the view, since members are destroyed in reverse order and the view is built
  // under this canvas's root.
  engine::ui::Canvas canvas_{engine_};
  std::unique_ptr<TemplateManager> templates_;
  std::unique_ptr<vantor::ui::ChatView> view_;
  TestChapterLoader loader_{chat_};
  int loads_ = 0;
};

TEST_F(ChatViewTest, AChapterPlaysIntoBubblesAndAChoiceButtonContinuesIt) {
  ASSERT_NE(device_, nullptr);
  // The starting id has to be set before the loader runs, as the chapter is played from the
  // player's current id.
  DataManager::SetId(10000100);
  loader_.NextChapterStart();
  ASSERT_TRUE(RunUntil([this] { return loads_ == 1 && !ChainRunning() && !Cells().empty(); }, 3000));
  // The greeting with its name cell, then the choice cell, all measured once and shown.
  EXPECT_EQ(Cells(), (std::vector<int>{-10000100, 10000100, 10000101}));
  for (const auto& item : chat_.SaveChatDataList()) EXPECT_GT(item.height, 0) << item.id;
  // Index 2 is the last of the three cells, so the list stands at its end and the chat does not
  // count as scrolled away.
  EXPECT_EQ(view_->List().LastVisibleDataIndex(), 2);
  EXPECT_FALSE(chat_.IsScrolled());
  Shot("chat_choice.png");

  // Press the first button of the choice cell.
  engine::ui::CellView* choice = view_->List().GetShownCell(2);
  ASSERT_NE(choice, nullptr);
  auto* button = choice->GetNode().Find("Button0")->GetComponent<engine::ui::Button>();
  EXPECT_EQ(choice->GetNode().Find("Button1/Cost/Amount")->GetComponent<engine::ui::Text>()->GetText(), "-5");
  // The buttons of a choice in view pulse between grey and their colour.
  auto* picture = choice->GetNode().Find("Button0")->GetComponent<engine::ui::Image>();
  // Takes the colour, lets 30 frames pass and compares: a pulse that never started would leave
  // both samples equal.
  const engine::Color before = picture->GetColor();
  Frames(30);
  EXPECT_NE(picture->GetColor(), before);
  button->OnClick().Invoke();
  ASSERT_TRUE(RunUntil([this] { return Cells().back() == 10000105; }, 3000));
  // A negative id is the name cell of that record. The choice cell 10000101 is gone from the list
  // once its button was pressed, and 10000104 follows 10000102 without a name cell of its own.
  EXPECT_EQ(Cells(), (std::vector<int>{-10000100, 10000100, -10000102, 10000102, 10000104, -10000105, 10000105}));
  Shot("chat_mid_chapter.png");
}

TEST_F(ChatViewTest, UnderReducedMotionTheChoicePulseRestsAPanelJumpsInAndAStoryFadeStillCompletes) {
  // Set before the chapter plays, so that the choice cell is already filled under reduced motion.
  engine_.Motion().SetReduced(true);
  DataManager::SetId(10000100);
  loader_.NextChapterStart();
  ASSERT_TRUE(RunUntil([this] { return loads_ == 1 && !ChainRunning() && !Cells().empty(); }, 3000));
  engine::ui::CellView* choice = view_->List().GetShownCell(2);
  ASSERT_NE(choice, nullptr);
  auto* picture = choice->GetNode().Find("Button0")->GetComponent<engine::ui::Image>();
  const engine::Color rest = picture->GetColor();
  Frames(30);
  EXPECT_EQ(picture->GetColor(), rest) << "no pulse";
  // Equal samples alone would also pass for a pulse frozen at its brightest point, so the resting
  // colour must differ from the highlight as well.
  EXPECT_NE(rest, vantor::ui::SelectCell::PulseHighlight(rest)) << "it rests at the button's own colour";

  // A side panel is open in the frame it is asked for.
  Node& panel = canvas_.Root().CreateChild("Panel");
  panel.Transform().SetSizeDelta({1080, 1920});
  auto& slide = panel.AddComponent<vantor::ui::SidePanelSlide>();
  slide.SlideIn();
  Frames(1);
  EXPECT_EQ(slide.CurrentState(), vantor::ui::SidePanelSlide::State::Shown);
  EXPECT_FLOAT_EQ(panel.Transform().AnchoredPosition().x, 0);

  // The story's fade-out (after its record's delay) keeps its colour and completes.
  bool done = false;
  // The lambda captures nothing and takes pointers as parameters: a coroutine keeps copies of its
  // parameters in its frame, whereas captures live in the closure object and could be gone when it
  // resumes.
  auto body = [](ChatUIComponent* chat, bool* finished) -> engine::Routine {
    co_await chat->ProcessCommand(Command::Transite, Parameter::FadeOut, "0");
    *finished = true;
  };
  engine::StartRoutine(this, body(&chat_, &done));
  // The expected colour is that of the first preset, or the current colour when there are no
  // presets.
  const engine::Color preset = transition_.Fade().Presets().Empty() ? transition_.Fade().CurrentColor()
                                                                      : transition_.Fade().Presets().At(0).color;
  ASSERT_TRUE(RunUntil([&done] { return done; }, 600));
  EXPECT_FLOAT_EQ(transition_.Fade().Coverage(), 1.0f);
  EXPECT_EQ(transition_.Fade().CurrentColor(), preset);
}

TEST_F(ChatViewTest, EachOverlayIsDrawnAboveTheChat) {
  // Records of each overlay kind after a line of chat, with their texts.
  Table::ChatData.Clear();
  Table::ChatLanguage.Clear();
  auto text = [](int num, const char* eng) {
    ::ChatLanguage row;
    row.num = num;
    row.eng = eng;
    Table::ChatLanguage.Add(row);
  };
  Add(MakeRecord(10000100, NodeType::NormalDialog, {}, {}, 0));
  text(10000100, "Did you hear that?");
  Add(MakeRecord(10000101, NodeType::NormalDialog_Focused, {}, {}, 0.5f));
  text(10000101, "Look at me. I am right here, behind the glass.");
  Add(MakeRecord(10000102, NodeType::Monolog, {}, {}, 0.5f));
  text(10000102, "The corridor was longer than I remembered;and darker.");
  Add(MakeRecord(10000103, NodeType::Image_ForcePopup, {}, {}, 0.5f));
  text(10000103, "img_corridor");
  Add(MakeRecord(10000104, NodeType::Animation, {}, {}, 0));
  // Gives every picture name a size of 400x200, so the popup can be laid out without an image
  // file.
  auto lookup = [](const std::string&) { return std::optional<engine::Vec2>(engine::Vec2{400, 200}); };
  chat_.imagePopoverUIComponent.SetPictureLookup(lookup);

  const std::pair<int, const char*> cases[] = {{10000101, "Focused"}, {10000102, "Monolog"},
                                               {10000103, "Picture"}, {10000104, "Video"}};
  for (auto [id, node] : cases) {
    // Each case starts from an empty list and plays the plain line first, so the overlay has a
    // chat to lie over. The chain must be idle before the next record is started.
    chat_.SaveChatDataList().clear();
    StartAt(10000100);
    ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
    StartAt(id);
    Node* overlay = canvas_.Root().Find(std::string("Chat/Overlays/") + node);
    ASSERT_NE(overlay, nullptr) << node;
    // The picture is taken while the overlay is still up. Waiting for the chain afterwards keeps
    // this case from running into the next one.
    ASSERT_TRUE(RunUntil([overlay] { return overlay->ActiveSelf(); })) << node;
    Frames(2);
    Shot(std::string("overlay_") + node + ".png");
    ASSERT_TRUE(RunUntil([this] { return !ChainRunning(); }));
  }
}

TEST_F(ChatViewTest, PictureCellsAndBlankCells) {
  // A 400x200 picture is scaled by 1.5 to 600x300, a 300x600 one keeps its size, and one without a
  // size gets a 100x100 square.
  EXPECT_EQ(view_->PictureSize(400, 200), (engine::Vec2{600, 300}));
  EXPECT_EQ(view_->PictureSize(300, 600), (engine::Vec2{300, 600}));
  EXPECT_EQ(view_->PictureSize(0, 0), (engine::Vec2{100, 100}));

  Table::ChatData.Clear();
  Add(MakeRecord(10000100, NodeType::Image, {}, {}, 0, 1, 100, 1));
  Add(MakeRecord(10000101, NodeType::Stat, {}, {}, 0, 1, 100, 2));
  ::ChatLanguage picture;
  picture.num = 10000100;
  picture.eng = "img_station";
  Table::ChatLanguage.Add(picture);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = 400;
  sprite->height = 200;
  // Answers only to the name with the "Images/" prefix, so the test also fails if the view asks
  // for the bare text of the record.
  auto lookup = [sprite](const std::string& name) { return name == "Images/img_station" ? sprite : nullptr; };
  view_->SetSpriteLookup(lookup);
  const float padding = view_->Style().contentPaddingHeight;
  EXPECT_FLOAT_EQ(view_->Measure(10000100, false), 300 + padding);
  EXPECT_FLOAT_EQ(view_->Measure(10000100, true), 100);  // its name cell
  EXPECT_FLOAT_EQ(view_->Measure(10000101, false), 0);    // a stat record's own cell is blank
  // With no sprite to be found the height falls back to the 100 of a picture without a size, plus
  // the same padding.
  view_->SetSpriteLookup(nullptr);
  EXPECT_FLOAT_EQ(view_->Measure(10000100, false), 100 + padding);  // the picture is missing
}

TEST_F(ChatViewTest, ScrollingAwayPausesAndADoubleTapJumpsBack) {
  // A long saved conversation restored with known heights, then scrolled to the top.
  DataManager::SetId(10000100);
  loader_.NextChapterStart();
  ASSERT_TRUE(RunUntil([this] { return loads_ == 1 && !ChainRunning(); }, 3000));
  // Adds far more bubbles than the view can hold, so that its top and its end are different scroll
  // positions.
  for (int i = 0; i < 40; ++i) chat_.AddSaveChatDataList(vantor::data::SavedChatData(10000102, false));
  chat_.ResizeScrollRect(true);
  EXPECT_FALSE(chat_.IsScrolled());
  view_->SetScrollPosition(0);
  EXPECT_TRUE(chat_.IsScrolled());
  EXPECT_FALSE(chat_.IsRunningOn());
  // The two taps are 0.2 apart, close enough to count as a double tap, which brings the list back
  // to its end.
  chat_.OnPointerClick(50.0f);
  chat_.OnPointerClick(50.2f);
  EXPECT_FALSE(chat_.IsScrolled());
}

// Saved heights that are wrong (an older layout) are corrected when the cells in view are filled,
// and the second reload of the re-layout places the cells by the corrected heights, though the
// reloads keep what was laid out before.
TEST_F(ChatViewTest, HeightsFoundWhileFillingAreLaidOutByTheSecondReload) {
  DataManager::SetId(10000100);
  loader_.NextChapterStart();
  ASSERT_TRUE(RunUntil([this] { return loads_ == 1 && !ChainRunning(); }, 3000));
  // Stops the chain before the list is emptied, so that no record of the chapter adds a cell to
  // the prepared ones.
  chat_.StopChat();
  auto& saved = chat_.SaveChatDataList();
  saved.clear();
  for (int i = 0; i < 6; ++i) {
    vantor::data::SavedChatData item(10000102, false);
    // Far less than a bubble needs, so a height still at 1 in the loop below was never corrected.
    item.height = 1;
    saved.push_back(item);
  }
  chat_.ResizeScrollRect(true);
  chat_.AddSaveChatDataList(vantor::data::SavedChatData(10000102, false));
  chat_.ResizeScrollRect(true);
  engine::ui::ListView& list = view_->List();
  const auto& items = std::as_const(chat_).SaveChatDataList();
  // Works out the expected offsets by hand: cell 0 starts at the top padding, and cell 2 at the
  // padding plus the heights of cells 0 and 1 plus two spacings.
  float top = list.TopPadding();
  for (int i = 0; i < list.NumberOfCells(); ++i) {
    const float height = items[static_cast<size_t>(i)].height;
    EXPECT_GT(height, 1) << "cell " << i;
    EXPECT_FLOAT_EQ(list.CellOffset(i), top) << "cell " << i;
    // Cells outside the view have no node, so only their offset and saved height can be checked.
    if (engine::ui::CellView* cell = list.GetShownCell(i)) {
      EXPECT_FLOAT_EQ(cell->GetNode().Transform().SizeDelta().y, height) << "cell " << i;
    }
    top += height + list.Spacing();
  }
}

TEST_F(ChatViewTest, ABackgroundChangeWhilePlayingCrossFadesToTheNewPicture) {
  auto picture = [](const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = 4;
    return sprite;
  };
  const engine::SpritePtr dusk = picture("bg_01"), night = picture("bg_02");
  // Captures the two local sprites by reference, so the view's lookup is cleared at the end of the
  // test, before they go out of scope.
  auto lookup = [&](const std::string& name) { return name == "bg_01" ? dusk : name == "bg_02" ? night : nullptr; };
  view_->SetSpriteLookup(lookup);
  auto& background = *view_->Root().GetComponent<engine::ui::Image>();
  auto& incoming = *view_->Root().Find("Background Incoming")->GetComponent<engine::ui::Image>();
  chat_.SetBackGroundImg("bg_01");  // the chat's start: at once
  EXPECT_EQ(background.GetSprite(), dusk);
  EXPECT_FALSE(incoming.GetNode().ActiveSelf());

  chat_.SetBackGroundImg("bg_02", ChatUIComponent::kBackgroundCrossFadeSeconds);  // a command while playing
  // Half of the fade in frames at 60 per second. The incoming alpha should then be near the middle
  // of 0 to 255, and the bounds of 40 and 215 leave room for easing and rounding.
  Frames(static_cast<int>(ChatUIComponent::kBackgroundCrossFadeSeconds * 60 / 2));
  EXPECT_EQ(background.GetSprite(), dusk) << "the old picture stays under the fade";
  EXPECT_TRUE(incoming.GetNode().ActiveSelf());
  EXPECT_EQ(incoming.GetSprite(), night);
  EXPECT_GT(incoming.GetColor().a, 40);
  EXPECT_LT(incoming.GetColor().a, 215);
  // A whole fade length on top of the half already run, plus two frames, so the fade is surely
  // over. By then the background image has taken over the new sprite at full alpha and the
  // incoming one is hidden for the next change.
  Frames(static_cast<int>(ChatUIComponent::kBackgroundCrossFadeSeconds * 60) + 2);
  EXPECT_EQ(background.GetSprite(), night);
  EXPECT_EQ(background.GetColor().a, 255);
  EXPECT_FALSE(incoming.GetNode().ActiveSelf());
  view_->SetSpriteLookup(nullptr);
}

}  // namespace
}  // namespace storytest
