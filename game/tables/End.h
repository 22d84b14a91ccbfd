#pragma once
// An ending.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct End final : Record<End> {
  static constexpr const char* kTypeName = "End";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // ending number (key)
  int32_t subtitleCode = 0;  // language string number of its text
  int32_t imageCode = 0;  // source number of its picture
  int32_t resetID = 0;  // chat id the story restarts at afterwards
  std::string bgm;  // sound played when shown; blank = none

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("subtitleCode", self.subtitleCode);
    visit("imageCode", self.imageCode);
    visit("resetID", self.resetID);
    visit("bgm", self.bgm);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
