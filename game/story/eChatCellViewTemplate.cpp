/*
 * Turns a chat record into the cell template it is shown with, and a template value into the name
 * it is registered under. The record's type picks a family of templates, and for sided families
 * its position picks the member by an offset from the centre one. Input that matches nothing ends
 * as the blank template or an empty name.
 */
#include "game/story/eChatCellViewTemplate.h"

#include "game/story/TagManager.h"
#include "game/tables/ChatData.h"

namespace vantor::ui {

namespace {

// Indexed by the enum's value, so the order must follow the enumeration exactly; a swapped pair
// would still compile and give the wrong cell.
constexpr std::array<std::string_view, kChatCellViewTemplateCount> kNames = {
    "ChatCell_Blank",           "ChatCell_Animation_Center",   "ChatCell_Animation_Left",
    "ChatCell_Animation_Right", "ChatCell_Artifact_Center",    "ChatCell_Artifact_Left",
    "ChatCell_Artifact_Right",  "ChatCell_Image_Center",       "ChatCell_Image_Left",
    "ChatCell_Image_Right",     "ChatCell_Thumbnail_Center",   "ChatCell_Thumbnail_Left",
    "ChatCell_Thumbnail_Right", "ChatCell_MonologDialog_Center", "ChatCell_MonologDialog_Left",
    "ChatCell_MonologDialog_Right", "ChatCell_NormalDialog_Center", "ChatCell_NormalDialog_Left",
    "ChatCell_NormalDialog_Right", "ChatCell_Select_1",        "ChatCell_Select_2",
    "ChatCell_Select_3",        "ChatCell_Select_4",           "ChatCell_SystemMessage_1",
    "ChatCell_SystemMessage_2",
};

// X_Center + position; a position outside 0..2 would name another member, so it is the blank.
eChatCellViewTemplate Sided(eChatCellViewTemplate center, int position) {
  if (position < 0 || position > 2) return eChatCellViewTemplate::ChatCell_Blank;
  return static_cast<eChatCellViewTemplate>(static_cast<int>(center) + position);
}

}  // namespace

std::string_view ChatCellViewTemplateName(eChatCellViewTemplate value) {
  const int i = static_cast<int>(value);
  return i >= 0 && i < kChatCellViewTemplateCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

eChatCellViewTemplate ChatCellViewTemplateFor(const ChatData& r, bool isNameCell) {
  using NodeType = TagManager::Table::Tag::NodeType;
  using T = eChatCellViewTemplate;
  const auto type = static_cast<NodeType>(r.type);
  // A Monolog record gets the blank here whatever its position; for another type, position 1 gives
  // 10 + 1 = 11, ChatCell_Thumbnail_Left.
  if (isNameCell) return type == NodeType::Monolog ? T::ChatCell_Blank : Sided(T::ChatCell_Thumbnail_Center, r.position);
  switch (type) {
    case NodeType::NormalDialog:
    case NodeType::NormalDialog_Focused: return Sided(T::ChatCell_NormalDialog_Center, r.position);
    case NodeType::SystemMessage: return T::ChatCell_SystemMessage_1;
    case NodeType::SystemMessage2: return T::ChatCell_SystemMessage_2;
    case NodeType::Image:
    case NodeType::Image_ForcePopup: return Sided(T::ChatCell_Image_Center, r.position);
    case NodeType::Artifact: return Sided(T::ChatCell_Artifact_Center, r.position);
    // The unnumbered type is the one that takes Select_2.
    case NodeType::Select: return T::ChatCell_Select_2;
    case NodeType::Select3: return T::ChatCell_Select_3;
    case NodeType::Select4: return T::ChatCell_Select_4;
    case NodeType::Select1: return T::ChatCell_Select_1;
    // Monolog lands here too, so both of its cells are blank, as does a type number that matches
    // no case.
    default: return T::ChatCell_Blank;
  }
}

}  // namespace vantor::ui
