#pragma once
// An achievement: its pictures and its texts.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Achievement final : Record<Achievement> {
  static constexpr const char* kTypeName = "Achievement";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // achievement number (key)
  int32_t exclusiveThumbnail = 0;  // source number of its own thumbnail
  int32_t imageCode = 0;  // source number of its picture; 0 = none
  int32_t informationCode = 0;  // language string number of its title
  int32_t discriptionCode = 0;  // language string number of its description
  int32_t HintCode = 0;  // language string number of its hint

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("exclusiveThumbnail", self.exclusiveThumbnail);
    visit("imageCode", self.imageCode);
    visit("informationCode", self.informationCode);
    visit("discriptionCode", self.discriptionCode);
    visit("HintCode", self.HintCode);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
