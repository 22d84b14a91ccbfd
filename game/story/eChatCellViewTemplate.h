#pragma once
// The chat cell templates by name: a template is registered and found by its member's name.
// The speaker-side members follow each other as Center, Left, Right, so "X_Center + position"
// (position 0 centre, 1 left, 2 right) names the template of a record.
#include <array>
#include <string_view>

struct ChatData;

namespace vantor::ui {

enum class eChatCellViewTemplate : int {
  ChatCell_Blank = 0,
  ChatCell_Animation_Center = 1,
  ChatCell_Animation_Left = 2,
  ChatCell_Animation_Right = 3,
  ChatCell_Artifact_Center = 4,
  ChatCell_Artifact_Left = 5,
  ChatCell_Artifact_Right = 6,
  ChatCell_Image_Center = 7,
  ChatCell_Image_Left = 8,
  ChatCell_Image_Right = 9,
  ChatCell_Thumbnail_Center = 10,
  ChatCell_Thumbnail_Left = 11,
  ChatCell_Thumbnail_Right = 12,
  ChatCell_MonologDialog_Center = 13,
  ChatCell_MonologDialog_Left = 14,
  ChatCell_MonologDialog_Right = 15,
  ChatCell_NormalDialog_Center = 16,
  ChatCell_NormalDialog_Left = 17,
  ChatCell_NormalDialog_Right = 18,
  ChatCell_Select_1 = 19,
  ChatCell_Select_2 = 20,
  ChatCell_Select_3 = 21,
  ChatCell_Select_4 = 22,
  ChatCell_SystemMessage_1 = 23,
  ChatCell_SystemMessage_2 = 24,
};
inline constexpr int kChatCellViewTemplateCount = 25;

// The member's name ("ChatCell_NormalDialog_Left"); empty for a value outside the enumeration.
std::string_view ChatCellViewTemplateName(eChatCellViewTemplate value);
// The template of a saved item of record r (the name cell or the record's own cell).
eChatCellViewTemplate ChatCellViewTemplateFor(const ChatData& r, bool isNameCell);

}  // namespace vantor::ui
