#pragma once
// The text a chat record shows: its chat text in the current language, with "{0}" standing for
// the stat of the character its Insert command names, prepared for display (newline characters
// removed, every ";" a line break).
#include <string>
#include <vector>

struct ChatData;

namespace vantor::ui {

class ChatText {
 public:
  static std::string Prepare(const std::string& text);
  // The record's text as a dialog cell shows it.
  static std::string ForRecord(const ChatData& record);
  // The choice texts of a choice record, in button order.
  static std::vector<std::string> Choices(const ChatData& record);
  // The speaker's name (the language string of nameCode); empty when it has none.
  static std::string Speaker(const ChatData& record);
};

}  // namespace vantor::ui
