#pragma once
// A user-interface text in every language (file LanguageKOR.bytes).
#include "game/tables/BReader.h"
#include "game/tables/LocalisedText.h"

struct Language final : Record<Language>, LocalisedText {
  static constexpr const char* kTypeName = "Language";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  bool Regist() override;
  int NUM() const override { return num; }
};
