#pragma once
// The texts of one chat node in every language (files Chat{n}KOR.bytes).
#include "game/tables/BReader.h"
#include "game/tables/LocalisedText.h"

struct ChatLanguage final : Record<ChatLanguage>, LocalisedText {
  static constexpr const char* kTypeName = "ChatLanguage";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::KeepFirst;

  bool Regist() override;
  int NUM() const override { return num; }
  int Num() const { return num; }
};
