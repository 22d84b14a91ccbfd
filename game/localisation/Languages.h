#pragma once
// The interface languages. The value of a language is its position in the usable-language list.
namespace vantor::data {

enum class Languages : int {
  KOR = 0,
  ENG = 1,
  JPN = 2,
  CNT = 3,
  PRT = 4,
  GER = 5,
  FRE = 6,
  RUS = 7,
  ESP = 8,
  IDN = 9,
  THA = 10,
  VNM = 11,
  TUR = 12,
  CNS = 13,
  NONE = -1,  // no language chosen yet
};

inline constexpr int kLanguageCount = 14;

}  // namespace vantor::data
