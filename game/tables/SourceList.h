#pragma once
// An image reference.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct SourceList final : Record<SourceList> {
  static constexpr const char* kTypeName = "SourceList";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t Num = 0;  // source number (key)
  std::string Image;  // image path; the part after the last "/" is the sprite name

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("Num", self.Num);
    visit("Image", self.Image);
  }

  bool Regist() override;
  int NUM() const override { return Num; }
};
