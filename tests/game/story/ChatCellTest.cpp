// The chat cell classes filled from their templates: a picture's size, a bubble's height around
// its text, the speaker-name cell and the blank cell.
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/StringTable.h"
#include "game/story/TemplateManager.h"
#include "game/story/AnimationCell.h"
#include "game/story/ImageCell.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SelectCell.h"
#include "game/story/SelectCellCost.h"
#include "game/story/ThumbnailCell.h"
#include "engine/ui/Button.h"
#include "game/story/eChatCellViewTemplate.h"
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

using vantor::ui::ChatCellView;
using vantor::ui::eChatCellViewTemplate;

// Fills cells made by the TemplateManager from records and texts in the global tables, then checks
// their sizes, their texts and the height that SetData writes back. A test stores a record with
// Add and its text with Say under the same number, takes a cell through CellFor and calls SetData
// with that number. Settings such as padding or a sprite lookup have to be in place before
// SetData, which uses them. The choice test goes further and follows a press into the ticket
// amount and the running chat.
class ChatCellTest : public StoryTest {
 public:
  ChatCellTest() {
    // English is chosen because the fixture fills only the eng columns of its rows.
    Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });
    engine::Node& view = canvas_.Root().CreateChild("Scroll View");
    view.Transform().SetStretch();
    view.AddComponent<engine::ui::ScrollRect>().SetContent(&view.CreateChild("Content"));
    list_ = &view.AddComponent<engine::ui::ListView>();
    ::Language name;
    // This is the name code given to most records here, so their name cells show Mina; the code
    // 999 used further down has no row.
    name.num = 100;
    name.eng = "Mina";
    Table::Language.Add(name);
  }
  // The language source is global, so it is cleared to keep this fixture's choice from reaching
  // later tests.
  ~ChatCellTest() override { Manager::StringTable::SetLanguageSource(nullptr); }

  // The text is found by the record's number, so num must match the number of the record passed to
  // Add.
  void Say(int num, const std::string& text) {
    ::ChatLanguage row;
    row.num = num;
    row.eng = text;
    Table::ChatLanguage.Add(row);
  }
  // Returns null when the template yields another cell class, so callers assert on the result
  // before using it. The checks inside are EXPECT because a gtest ASSERT cannot be used in a
  // function that returns a value.
  template <class Cell>
  Cell* CellFor(eChatCellViewTemplate t) {
    ChatCellView* cell = templates_.GetChatCellView(chat_, *list_, static_cast<int>(t), 0);
    EXPECT_NE(cell, nullptr);
    if (cell) {
      EXPECT_EQ(cell->Component, &chat_);
    }
    return dynamic_cast<Cell*>(cell);
  }

  engine::ui::Canvas canvas_{engine_};
  TemplateManager templates_;
  // Borrowed from the Scroll View node under canvas_, so it is not deleted here.
  engine::ui::ListView* list_ = nullptr;
};

TEST(ImageCellTest, PicturesFitTheirSide) {
  struct Case {
    float w, h;
    engine::Vec2 shown;
  };
  // The longer side is scaled to its limit of 600 and the other keeps the ratio: 400 x 200 becomes
  // 600 wide and 200 * 600 / 400 = 300 high. Smaller pictures are enlarged too, as 500 x 500
  // shows.
  const Case cases[] = {
      {400, 200, {600, 300}},  // landscape: imageMaxWidth wide
      {300, 600, {300, 600}},  // portrait: imageMaxHeight high
      {500, 500, {600, 600}},  // square counts as portrait
      {0, 0, {100, 100}},      // missing
  };
  for (const Case& c : cases)
    EXPECT_EQ(vantor::ui::ImageCell::FitSize(c.w, c.h, 600, 600), c.shown) << c.w << " x " << c.h;
}

TEST_F(ChatCellTest, APictureIsFoundByItsPathAndSizesItsCell) {
  Add(MakeRecord(10000100, NodeType::Image, {}, {}, 0, 1, 100, 1));
  Add(MakeRecord(10000101, NodeType::Artifact, {}, {}, 0, 1, 100, 2));
  Say(10000100, "img_station");
  Say(10000101, "key");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = 400;
  sprite->height = 200;
  std::vector<std::string> asked;
  // Knows a single path and answers null for the rest, which gives the artifact its
  // missing-picture case. The list is captured by reference, so the lookup may be called only
  // while this test body runs.
  auto lookup = [&asked, sprite](const std::string& path) {
    asked.push_back(path);
    return path == "Images/img_station" ? sprite : nullptr;
  };

  auto* image = CellFor<vantor::ui::ImageCell>(eChatCellViewTemplate::ChatCell_Image_Left);
  ASSERT_NE(image, nullptr);
  image->SetSpriteLookup(lookup);
  float height = -1;
  image->SetData(10000100, height);
  EXPECT_EQ(image->id, 10000100);
  EXPECT_EQ(image->button->Transform().SizeDelta(), (engine::Vec2{600, 300}));
  EXPECT_EQ(image->button->GetComponent<engine::ui::Image>()->GetSprite(), sprite);
  // The padding is read from the cell, so the check still holds when the template's padding
  // changes.
  EXPECT_FLOAT_EQ(height, 300 + image->contentPaddingHeight);

  auto* artifact = CellFor<vantor::ui::ImageCell>(eChatCellViewTemplate::ChatCell_Artifact_Right);
  ASSERT_NE(artifact, nullptr);
  artifact->SetSpriteLookup(lookup);
  artifact->SetData(10000101, height);
  // The text "key" takes the place of {0}, which gives the path checked next.
  EXPECT_EQ(artifact->m_filePath, "Artifacts/{0}");
  EXPECT_EQ(asked.back(), "Artifacts/key");
  EXPECT_EQ(artifact->button->Transform().SizeDelta(), (engine::Vec2{100, 100}));  // not in any atlas
  EXPECT_FLOAT_EQ(height, 100 + artifact->contentPaddingHeight);
}

TEST_F(ChatCellTest, ABubbleIsSizedAroundItsPreparedText) {
  // The Insert command of the first record carries "2", so stat 2 is what replaces {0} in its
  // text.
  vantor::util::DataManager::SetCharacterStat(2, 7);
  Add(MakeRecord(10000100, NodeType::NormalDialog, {}, {{Command::Insert, Parameter::None, "2"}}, 0, 1, 100, 1));
  Add(MakeRecord(10000101, NodeType::NormalDialog, {}, {}, 0, 1, 100, 0));
  Add(MakeRecord(10000102, NodeType::NormalDialog, {}, {}, 0, 1, 100, 2));
  Say(10000100, "Trust: {0}");
  Say(10000101, "first\n line;second line");
  Say(10000102, "a b");

  auto* left = CellFor<vantor::ui::NormalDialogCell>(eChatCellViewTemplate::ChatCell_NormalDialog_Left);
  ASSERT_NE(left, nullptr);
  // Both paddings are set before SetData because they enter its result. The bubble is the text
  // plus 30 by 20, and the extra 10 counts only towards the cell's height, not the bubble's.
  left->textPadding = {30, 20};
  left->contentPaddingHeight = 10;
  float height = -1;
  left->SetData(10000100, height);
  EXPECT_EQ(left->text->GetText(), "Trust: 7");  // the Insert command's stat
  auto& texts = engine::text::TextSystem::Instance();
  // The expected size is measured with the cell's own style and maxWidth, so the test depends on
  // no particular font metrics.
  const auto one = texts.Measure("Trust: 7", left->text->Style(), left->maxWidth);
  EXPECT_FLOAT_EQ(height, one.preferredHeight + 20 + 10);
  const engine::Vec2 bubble = left->imageTransform->Transform().SizeDelta();
  EXPECT_FLOAT_EQ(bubble.x, one.preferredWidth + 30);
  EXPECT_FLOAT_EQ(bubble.y, one.preferredHeight + 20);

  // A centred bubble keeps its width; ";" breaks the line, a stored newline is dropped.
  auto* centre = CellFor<vantor::ui::NormalDialogCell>(eChatCellViewTemplate::ChatCell_NormalDialog_Center);
  ASSERT_NE(centre, nullptr);
  // Read before SetData, so that the check at the end compares against the template's width.
  const float width = centre->imageTransform->Transform().SizeDelta().x;
  centre->SetData(10000101, height);
  EXPECT_EQ(centre->text->GetText(), "first line\nsecond line");
  const auto two = texts.Measure("first line\nsecond line", centre->text->Style(), centre->maxWidth);
  // Two lines mean that only the semicolon breaks the text and maxWidth adds no wrap of its own.
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_FLOAT_EQ(height, two.preferredHeight + centre->textPadding.y + centre->contentPaddingHeight);
  EXPECT_FLOAT_EQ(centre->imageTransform->Transform().SizeDelta().x, width);

  // Without adjustImageRectWidth a side bubble's width follows its anchors; m_nbsp keeps words together.
  auto* right = CellFor<vantor::ui::NormalDialogCell>(eChatCellViewTemplate::ChatCell_NormalDialog_Right);
  ASSERT_NE(right, nullptr);
  right->adjustImageRectWidth = false;
  right->m_nbsp = true;
  right->SetData(10000102, height);
  // C2 A0 is the no-break space in UTF-8. The literal is split because b is a hex digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(right->text->GetText(), "a\xC2\xA0" "b");
  EXPECT_FLOAT_EQ(right->imageTransform->Transform().SizeDelta().x, 0);
}

TEST_F(ChatCellTest, SpeakerCellsAreNamedAndBlankCellsTakeNoSpace) {
  Add(MakeRecord(10000100, NodeType::Stat, {}, {}, 0, 1, 100, 1));
  Add(MakeRecord(10000101, NodeType::Animation, {}, {}, 0, 1, 100, 2));
  Add(MakeRecord(10000102, NodeType::Blank, {}, {}, 0, 1, 100, 1));
  for (int id : {10000100, 10000101, 10000102}) {
    const ::ChatData& r = *DataBaseManager::Ins().GetChatData(id);
    ChatCellView* own = templates_.GetChatCellView(chat_, *list_, static_cast<int>(vantor::ui::ChatCellViewTemplateFor(r, false)), 0);
    ASSERT_NE(own, nullptr);
    // Zero is the expected result, so the start value of -1 shows that SetData really wrote it.
    float height = -1;
    own->SetData(id, height);
    EXPECT_EQ(height, 0) << id;
    // The name cell is a separate item for the same record, and it is 100 high even where the
    // record's own cell takes no space.
    auto* name = dynamic_cast<vantor::ui::ThumbnailCell*>(
        templates_.GetChatCellView(chat_, *list_, static_cast<int>(eChatCellViewTemplate::ChatCell_Thumbnail_Center), r.position));
    ASSERT_NE(name, nullptr) << id;
    name->SetData(id, height);
    EXPECT_EQ(height, 100) << id;
    EXPECT_EQ(name->text->GetText(), "Mina");
  }
  // A speaker without a name in the language: a reused name cell does not keep the last one.
  Add(MakeRecord(10000103, NodeType::NormalDialog, {}, {}, 0, 1, 999, 1));
  auto* name = dynamic_cast<vantor::ui::ThumbnailCell*>(
      templates_.GetChatCellView(chat_, *list_, static_cast<int>(eChatCellViewTemplate::ChatCell_Thumbnail_Left), 0));
  ASSERT_NE(name, nullptr);
  float nameHeight = -1;
  name->SetData(10000100, nameHeight);
  // The same object is made ready again and filled a second time, so its text has to go from Mina
  // to empty.
  name->Initialize(&chat_);
  name->SetData(10000103, nameHeight);
  EXPECT_EQ(name->text->GetText(), "");
  // An animation cell names the record's clip to its animator, and nothing before it has a record.
  Say(10000101, "clip_rain");
  auto* animation = CellFor<vantor::ui::AnimationCell>(eChatCellViewTemplate::ChatCell_Animation_Left);
  ASSERT_NE(animation, nullptr);
  std::vector<std::string> played;
  animation->animator = [&played](const std::string& clip, const std::string& trigger) { played.push_back(clip + " " + trigger); };
  // This call comes before SetData and must be ignored; only the second call may reach the
  // animator, so played ends with one entry.
  animation->PlayAnimation("clip_rain");
  float height = -1;
  animation->SetData(10000101, height);
  EXPECT_EQ(height, 0);
  animation->PlayAnimation("clip_rain");
  EXPECT_EQ(played, (std::vector<std::string>{"clip_rain clip_rain"}));
  // A value outside the enumeration has no template.
  EXPECT_EQ(templates_.GetChatCellView(chat_, *list_, 30, 0), nullptr);
  EXPECT_EQ(TemplateManager::Ins(), &templates_);
}

TEST_F(ChatCellTest, ChoiceButtonsShowTheirCostsAndPressingSpendsAndContinues) {
  ::ChatData three = MakeRecord(20000100, NodeType::Select3, {20000101, 20000102, 20000103});
  // Each entry sets the cost of the button in the same place: 0 is free, 1 costs 5 and 2 costs 50,
  // as the badges below expect.
  three.value1 = "0,1,2";
  Add(three);
  for (int id : {20000101, 20000102, 20000103}) Add(MakeRecord(id, NodeType::NormalDialog, {}));
  // A slash separates the button labels, while a semicolon breaks the line inside one label.
  Say(20000100, "Stay/Run;away/Hide");
  DataManager::SetId(20000100);
  // AdjustTicketAmount takes a difference, so subtracting the current amount leaves exactly 60
  // whatever was there before.
  DataManager::AdjustTicketAmount(60 - DataManager::GetTicketAmount());

  auto* cell = CellFor<vantor::ui::SelectCell>(eChatCellViewTemplate::ChatCell_Select_3);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->buttons.size(), 3u);
  float height = -1;
  cell->SetData(20000100, height);
  // Half the padding above, between and below the buttons.
  float y = cell->contentPaddingHeight / 2;
  const int badges[] = {0, 5, 50};
  for (size_t k = 0; k < 3; ++k) {
    const auto& b = cell->buttons[k];
    // Callback indices start at 2, so the third button answers to 4, the value used for the cost
    // and the press below.
    EXPECT_EQ(b.callBackIndex, static_cast<int>(k) + 2);
    const float h = b.button->GetNode().Transform().SizeDelta().y;
    // The position is that of the button's centre, negative because y points up. With a padding of
    // 20 and buttons 80 high, y starts at 10, the centres lie at -50, -140 and -230, and y ends at
    // 280, the cell's height.
    EXPECT_FLOAT_EQ(b.button->GetNode().Transform().AnchoredPosition().y, -(h / 2 + y)) << k;
    y += h + cell->contentPaddingHeight / 2;
    EXPECT_EQ(b.cost->GetNode().ActiveSelf(), badges[k] > 0) << k;
    if (badges[k] > 0) {
      EXPECT_EQ(b.cost->m_text->GetText(), "-" + std::to_string(badges[k]));
    }
  }
  EXPECT_FLOAT_EQ(height, y);
  EXPECT_EQ(cell->buttons[1].label->GetComponent<engine::ui::Text>()->GetText(), "Run\naway");
  EXPECT_EQ(cell->GetCostByButtonCallBackIndex(three.type, 4), 50);

  // Short of tickets: nothing is spent and the buttons can be pressed again.
  DataManager::AdjustTicketAmount(10 - DataManager::GetTicketAmount());
  // The third choice costs 50 and only 10 tickets are left, so the press is refused before the
  // chat moves on.
  cell->OnClick(4);
  EXPECT_EQ(DataManager::GetTicketAmount(), 10);
  EXPECT_TRUE(cell->buttons[0].button->Interactable());
  EXPECT_FALSE(ChainRunning());

  DataManager::AdjustTicketAmount(60 - DataManager::GetTicketAmount());
  // Goes through the button's own click event, which also proves that it is wired to the cell. It
  // spends 50 of the 60 tickets and locks the buttons against a second press.
  cell->buttons[2].button->OnClick().Invoke();
  EXPECT_EQ(DataManager::GetTicketAmount(), 10);
  EXPECT_FALSE(cell->buttons[0].button->Interactable());
  EXPECT_EQ(cell->selectId, -1);
  EXPECT_TRUE(ChainRunning());
}

}  // namespace
}  // namespace storytest

namespace storytest {
namespace {

// A fresh cell and the measuring cell take the language's font before they size their bubble:
// Thai in the default font wraps differently, and its bubble would not fit the shown text.
TEST_F(ChatCellTest, ACellIsSizedInTheFontItShows) {
  // The fonts must be loaded before the font manager picks one for the language.
  ASSERT_TRUE(engine::text::TextSystem::Instance().LoadManifest(VELM_TEST_DATA_DIR "/Fonts/manifest.json").Ok());
  // Replaces the English source set by the fixture, and has to come before ChangeAllFonts so that
  // the Thai font becomes the current one.
  Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::THA; });
  Manager::FontManager fonts;
  fonts.ChangeAllFonts();
  chat_.SetCellResources(nullptr, &fonts);
  Add(MakeRecord(10000100, NodeType::NormalDialog, {}, {}, 0, 1, 100, 1));
  ::ChatLanguage row;
  row.num = 10000100;
  row.tha = "คืนนี้เกิดอะไรขึ้นฉันยังไม่เข้าใจเลย แต่ฉันอยากเล่าทุกอย่างให้เธอฟัง ได้โปรดฟังฉันและอย่าบอกใครนะ "
            "สัญญาได้ไหม ฉันกลัวมากจริงๆ";
  Table::ChatLanguage.Add(row);
  // The cell is taken through the chat's GetCellView and not through CellFor, because the chat is
  // what holds the font manager given above.
  chat_.AddSaveChatDataList(vantor::data::SavedChatData(10000100, false));
  auto* cell = dynamic_cast<vantor::ui::NormalDialogCell*>(chat_.GetCellView(*list_, 0, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text->Style().fontName, fonts.CurrentFontName());
  // Measured again in the style the cell ended up with; a bubble sized before the font change
  // would have a different height.
  const auto shown = engine::text::TextSystem::Instance().Measure(cell->text->GetText(), cell->text->Style(), cell->maxWidth);
  EXPECT_FLOAT_EQ(cell->text->GetNode().Transform().SizeDelta().y, shown.preferredHeight);
  // The font manager is a local of this test, so the chat must let go of it before it is
  // destroyed.
  chat_.SetCellResources(nullptr, nullptr);
}

}  // namespace
}  // namespace storytest
