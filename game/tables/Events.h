/*
 * Describes a record of two numbers, whose Fields list drives both reading and writing.
 */
#pragma once
// An event flag.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Events final : Record<Events> {
  static constexpr const char* kTypeName = "Events";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // event number (key)
  int32_t informationCode = 0;  // language string number describing it

  // Self is const when writing and mutable when reading. The visits must keep the file's field
  // order.
  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("informationCode", self.informationCode);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
