#pragma once
// A named parameter row of the data set.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct PR final : Record<PR> {
  static constexpr const char* kTypeName = "PR";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t Num = 0;  // row number (key)
  std::string Type;  // type name
  std::string Key;  // parameter name
  std::string Value;  // parameter value
  std::string Comment;  // comment

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("Num", self.Num);
    visit("Type", self.Type);
    visit("Key", self.Key);
    visit("Value", self.Value);
    visit("Comment", self.Comment);
  }

  bool Regist() override;
  int NUM() const override { return Num; }
};
