#pragma once
// An extra fact on a character's profile.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Information final : Record<Information> {
  static constexpr const char* kTypeName = "Information";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // information number (key)
  int32_t content = 0;  // language string number of the fact
  int32_t Character = 0;  // number of the character it belongs to
  int32_t type = 0;  // 0 = with an icon, other = without
  int32_t iconCode = 0;  // source number of its icon

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("content", self.content);
    visit("Character", self.Character);
    visit("type", self.type);
    visit("iconCode", self.iconCode);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
