#pragma once
// A route of a chapter.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Route final : Record<Route> {
  static constexpr const char* kTypeName = "Route";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // route number (key; the default route is 4000)
  int32_t chapter = 0;  // chapter the route belongs to
  int32_t imageID = 0;  // source number of its picture
  int32_t titleID = 0;  // language string number of its title

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("chapter", self.chapter);
    visit("imageID", self.imageID);
    visit("titleID", self.titleID);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
