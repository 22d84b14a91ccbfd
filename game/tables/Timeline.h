#pragma once
// An entry of the chapter timeline.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Timeline final : Record<Timeline> {
  static constexpr const char* kTypeName = "Timeline";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // entry number (key)
  int32_t chapter = 0;  // chapter number
  int32_t titleID = 0;  // language string number of its title
  int32_t imageID = 0;  // source number of its picture
  int32_t type = 0;  // entry kind (a TimeLine_Type value)

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("chapter", self.chapter);
    visit("titleID", self.titleID);
    visit("imageID", self.imageID);
    visit("type", self.type);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
