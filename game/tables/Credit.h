#pragma once
// One line of the credits text.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Credit final : Record<Credit> {
  static constexpr const char* kTypeName = "Credit";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // line number (key)
  int32_t type = 0;  // 0, 1 or 2: the line's formatting; other values are left out
  std::string content;  // the line's text (not localised)

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("type", self.type);
    visit("content", self.content);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
