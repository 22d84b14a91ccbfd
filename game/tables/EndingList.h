#pragma once
// One entry of the ending credits' list of endings: the route whose state unlocks it and the
// picture it shows then (a SourceList number). Rows are listed in the order of their numbers.
#include <cstdint>

#include "game/tables/BReader.h"

struct EndingList final : Record<EndingList> {
  static constexpr const char* kTypeName = "EndingList";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;        // the entry's place in the list (key)
  int32_t routeId = 0;    // the Route whose state unlocks it
  int32_t imageCode = 0;  // SourceList number of its picture

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("routeId", self.routeId);
    visit("imageCode", self.imageCode);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
