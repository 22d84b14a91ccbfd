// The pictures a record shows are handed to the picture prefetch as the record starts, so they
// decode during its delay (and the delay of the record before), not in the frame that draws them.
#include "game/story/StoryTestSupport.h"

namespace storytest {
namespace {

// Checks which picture names a record yields and when they are asked for. The fixture's callback
// only notes the names, so nothing is decoded here. One test runs a real chain and looks at the
// list while the first record is still waiting; the other calls PicturesOf directly on single
// records, with the table rows they refer to already in place.
constexpr int A = 10000100;
constexpr int B = 10000101;
constexpr int C = 10000102;

class ChatPicturePrefetchTest : public StoryTest {
 public:
  ChatPicturePrefetchTest() {
    chat_.SetPicturePrefetch([this](const std::string& name) { asked.push_back(name); });
  }
  static void Text(int num, const char* eng) {
    ::ChatLanguage row;
    row.num = num;
    row.eng = eng;
    Table::ChatLanguage.Add(row);
  }
  static void Source(int num, const char* image) {
    ::SourceList row;
    row.Num = num;
    row.Image = image;
    Table::SourceList.Add(row);
  }
  // Keeps order and repeats, so comparing the whole list also catches a name asked for twice.
  std::vector<std::string> asked;
};

// Each record has a delay of 2, so after two frames A is still waiting and has no cell, yet the
// names for B are already there. B's own picture, named by its text, comes before the background
// set by its slot.
TEST_F(ChatPicturePrefetchTest, APictureRecordsPicturesAreAskedForBeforeItsDelayEvenStarts) {
  Add(MakeRecord(A, NodeType::NormalDialog, {B}, {}, 2));
  Text(A, "Look at this.");
  Add(MakeRecord(B, NodeType::Image, {C}, {{Command::Set, Parameter::Background, "bg_02"}}, 2));
  Text(B, "pic_01");
  Add(MakeRecord(C, NodeType::NormalDialog, {}, {}, 2));
  Text(C, "See?");
  StartAt(A);
  Frames(2);
  // A shows nothing; B, the only record after it, shows its picture and sets a background.
  EXPECT_EQ(asked, (std::vector<std::string>{"pic_01", "bg_02"}));
  EXPECT_TRUE(Cells().empty());
  // The negative id is the name cell that precedes A's own cell; B then adds a single cell, which
  // makes three.
  ASSERT_TRUE(RunUntil([&] { return Cells() == std::vector<int>{-A, A}; }));
  ASSERT_TRUE(RunUntil([&] { return Cells().size() == 3; }));
  EXPECT_EQ(Cells().back(), B);
}

// Names reach the result by two routes. Artifacts, picture overlays and backgrounds give the bare
// name written in the text or the slot, while portraits, thumbnails, endings and profiles go
// through a source row and keep its "Images/" path.
TEST_F(ChatPicturePrefetchTest, EachKindOfRecordNamesThePicturesItShows) {
  Source(7, "Images/portrait_01");
  Source(8, "Images/mono_01");
  Source(9, "Images/end_01");
  ::End end;
  end.num = 3;
  // An ending is found in two steps: slot value "3" selects this row, and its code 9 selects
  // "Images/end_01". The dream case goes through the same row.
  end.imageCode = 9;
  Table::End.Add(end);
  // Characters 2 (unlocked) and 3 (locked), with profile pictures.
  Source(10, "Images/prof_02");
  Source(11, "Images/prof_03");
  for (int num : {2, 3}) {
    ::Character character;
    character.num = num;
    // Character 2 gets code 10 and character 3 gets code 11, matching the two source rows above.
    // In a slot such as "2,5" the first number picks the character.
    character.profileImageCode = 8 + num;
    Table::Character.Add(character);
  }
  // Only character 2 is unlocked, so the same kind of slot yields a picture for 2 and nothing for
  // 3, although both have one.
  DataManager::SetCharacterUnLock(2);
  struct Case {
    const char* what;
    ::ChatData record;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {"an artifact", MakeRecord(A, NodeType::Artifact, {}), {"art_01"}},
      {"a picture overlay", MakeRecord(B, NodeType::Image_ForcePopup, {}), {"img_hall"}},
      {"a focused dialog's portrait", MakeRecord(C, NodeType::NormalDialog_Focused, {}, {{Command::Param, Parameter::None, "7"}}),
       {"Images/portrait_01"}},
      {"a monologue's thumbnail", MakeRecord(C, NodeType::Monolog, {}, {}, 0, 8), {"Images/mono_01"}},
      {"a monologue without one", MakeRecord(C, NodeType::Monolog, {}, {}, 0, 0), {}},
      {"an ending's picture", MakeRecord(C, NodeType::NormalDialog, {}, {{Command::Show, Parameter::End, "3"}}),
       {"Images/end_01"}},
      {"a dream's, after a background", MakeRecord(C, NodeType::Blank, {},
                                                     {{Command::Set, Parameter::Background, "bg_05"},
                                                      {Command::Show, Parameter::Dream, "3"}}),
       {"bg_05", "Images/end_01"}},
      {"an ending that does not exist", MakeRecord(C, NodeType::NormalDialog, {}, {{Command::Show, Parameter::End, "4"}}), {}},
      {"a stat change of an unlocked character", MakeRecord(C, NodeType::NormalDialog, {}, {{Command::Sub, Parameter::Character, "2,5"}}),
       {"Images/prof_02"}},
      {"a stat change of a locked one", MakeRecord(C, NodeType::NormalDialog, {}, {{Command::Add, Parameter::Character, "3,5"}}), {}},
      {"a line of chat", MakeRecord(C, NodeType::NormalDialog, {}), {}},
  };
  Text(A, "art_01");
  Text(B, "img_hall");
  // Ordinary words on the record used by the remaining cases: a dialog's text must not be taken
  // for a picture name.
  Text(C, "The hall was empty.");
  for (const Case& c : cases) EXPECT_EQ(ChatUIComponent::PicturesOf(c.record), c.pictures) << c.what;
}

}  // namespace
}  // namespace storytest
