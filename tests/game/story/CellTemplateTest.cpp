// Which cell template a saved item gets, by its record's type and position.
#include "game/story/StoryTestSupport.h"
#include "game/story/ChatText.h"
#include "game/story/eChatCellViewTemplate.h"

namespace storytest {
namespace {

using vantor::ui::ChatCellViewTemplateFor;
using vantor::ui::ChatCellViewTemplateName;

// Builds one record per table row with MakeRecord, lets ChatCellViewTemplateFor choose a template
// for it and compares the name that ChatCellViewTemplateName gives. A row is plain data, so a new
// case needs no new code. The second test is independent of the table and checks how
// ChatText::Prepare turns a stored string into shown lines.
TEST(CellTemplateTest, TemplatesByTypeAndPosition) {
  struct Case {
    NodeType type;
    int position;
    // The flag turns a NormalDialog at position 2 into ChatCell_Thumbnail_Right, but a Monolog
    // stays blank even with it set.
    bool isNameCell;
    const char* name;
  };
  const Case cases[] = {
      {NodeType::NormalDialog, 1, false, "ChatCell_NormalDialog_Left"},
      {NodeType::NormalDialog_Focused, 2, false, "ChatCell_NormalDialog_Right"},
      {NodeType::NormalDialog, 0, false, "ChatCell_NormalDialog_Center"},
      {NodeType::NormalDialog, 2, true, "ChatCell_Thumbnail_Right"},
      {NodeType::Monolog, 1, true, "ChatCell_Blank"},
      {NodeType::SystemMessage, 1, false, "ChatCell_SystemMessage_1"},
      {NodeType::SystemMessage2, 0, false, "ChatCell_SystemMessage_2"},
      {NodeType::Image_ForcePopup, 1, false, "ChatCell_Image_Left"},
      {NodeType::Artifact, 2, false, "ChatCell_Artifact_Right"},
      {NodeType::Select, 1, false, "ChatCell_Select_2"},
      {NodeType::Select3, 1, false, "ChatCell_Select_3"},
      {NodeType::Select4, 1, false, "ChatCell_Select_4"},
      {NodeType::Select1, 1, false, "ChatCell_Select_1"},
      {NodeType::Animation, 1, false, "ChatCell_Blank"},
      {NodeType::Stat, 1, false, "ChatCell_Blank"},
      {NodeType::NormalDialog, 5, false, "ChatCell_Blank"},  // no such side
  };
  for (const Case& c : cases) {
    // The number, the name code and the other arguments are the same for each row, so a different
    // template can only come from the type, the position or the flag.
    const ::ChatData r = MakeRecord(10000100, c.type, {}, {}, 0, 1, 100, c.position);
    EXPECT_EQ(ChatCellViewTemplateName(ChatCellViewTemplateFor(r, c.isNameCell)), c.name)
        << "type " << static_cast<int>(c.type) << " position " << c.position << " name cell " << c.isNameCell;
  }
}

TEST(ChatTextTest, SemicolonsBreakLinesAndStoredNewlinesAreDropped) {
  EXPECT_EQ(vantor::ui::ChatText::Prepare("one;two"), "one\ntwo");
  // Both rules meet in one string: the dropping of stored newlines must not also remove the break
  // made from the semicolon.
  EXPECT_EQ(vantor::ui::ChatText::Prepare("one\ntwo;"), "onetwo\n");
}

}  // namespace
}  // namespace storytest
