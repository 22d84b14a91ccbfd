// The island scenes read their label as "+"-separated words; a word must match whole.
#include <gtest/gtest.h>

#include "artgen/IslandScenery.h"

TEST(SceneLabel, WordsMatchWholeAnywhereInTheLabel) {
  struct Case {
    const char* label;
    const char* word;
    bool has;
  };
  const Case cases[] = {
      {"lit", "lit", true},          {"lit+ferry", "ferry", true}, {"leaving+low+day", "low", true},
      {"lit+ferry", "fer", false},   {"unlit", "lit", false},      {"", "lit", false},
      {"lit+", "lit", true},         {"+lit", "lit", true},        {"sunrise+unlit", "sunrise", true},
  };
  for (const Case& c : cases) EXPECT_EQ(artgen::LabelHas(c.label, c.word), c.has) << '"' << c.label << "\" / " << c.word;
}
