#pragma once
// A character of the story.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Character final : Record<Character> {
  static constexpr const char* kTypeName = "Character";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // character number (key)
  int32_t type = 0;  // 0 = main character, 1 = stat shown, 3 = not listed
  int32_t nameCode = 0;  // language string number of the name
  int32_t notiTextID = 0;  // language string number of its notification text
  int32_t profileImageCode = 0;  // source number of the profile picture
  int32_t wallpaperImageCode = 0;  // source number of the profile background
  int32_t infoTextID = 0;  // language string number of the profile text

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("type", self.type);
    visit("nameCode", self.nameCode);
    visit("notiTextID", self.notiTextID);
    visit("profileImageCode", self.profileImageCode);
    visit("wallpaperImageCode", self.wallpaperImageCode);
    visit("infoTextID", self.infoTextID);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
