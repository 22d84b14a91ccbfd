#pragma once
// An in-game notification.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Notification final : Record<Notification> {
  static constexpr const char* kTypeName = "Notification";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // notification number (key)
  int32_t iconCode = 0;  // source number of its icon
  std::vector<int32_t> contentCodes;  // language string numbers of its texts

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("iconCode", self.iconCode);
    visit("contentCodes", self.contentCodes);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
