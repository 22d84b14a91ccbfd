#pragma once
// A prologue scene.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Prologue final : Record<Prologue> {
  static constexpr const char* kTypeName = "Prologue";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // prologue number (key)
  int32_t titleCode = 0;  // language string number of its title
  int32_t subtitleCode = 0;  // language string number of its text
  int32_t imageCode = 0;  // source number of its picture
  std::string bgm;  // music played with it; empty = none

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("titleCode", self.titleCode);
    visit("subtitleCode", self.subtitleCode);
    visit("imageCode", self.imageCode);
    visit("bgm", self.bgm);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
