#pragma once
// The captions of the story's sound effects ("[phone rings]"), for players who cannot hear them.
// They are rows of the language table whose label is "CAPTION_" and the effect's audio id
// ("CAPTION_efm_phone_ring"), so each one has its text in every language and a new effect gets
// its caption by a new row. An effect without such a row has no caption.
#include <string>

struct ChatData;

namespace vantor::ui {

class SoundCaptions {
 public:
  static constexpr const char* kLabelPrefix = "CAPTION_";

  // The caption of an effect in the current language; empty when it has none.
  static std::string Of(const std::string& effect);
  // The captions of the effects a record's commands play, in slot order, joined by a space;
  // empty when none of them has one.
  static std::string ForRecord(const ChatData& record);
};

}  // namespace vantor::ui
