#pragma once
// A row of the data set's tag dictionary (no table file; registers nowhere).
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Tag final : Record<Tag> {
  static constexpr const char* kTypeName = "Tag";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t Num = 0;  // tag number
  std::string Type;  // column type name
  std::string NodeType;  // node type name
  std::string Command;  // command name
  std::string Parameter;  // parameter name

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("Num", self.Num);
    visit("Type", self.Type);
    visit("NodeType", self.NodeType);
    visit("Command", self.Command);
    visit("Parameter", self.Parameter);
  }

  int NUM() const override { return Num; }
};
