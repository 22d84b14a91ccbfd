#pragma once
// An archive entry.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct History final : Record<History> {
  static constexpr const char* kTypeName = "History";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // history number (key)
  int32_t imageCode = 0;  // source number of its picture
  int32_t informationCode = 0;  // language string number of its text
  int32_t titleCode = 0;  // language string number of its title
  int32_t hintCode = 0;  // language string number of its hint

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("imageCode", self.imageCode);
    visit("informationCode", self.informationCode);
    visit("titleCode", self.titleCode);
    visit("hintCode", self.hintCode);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
