#pragma once
// A restart point of a route.
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct Checkpoint final : Record<Checkpoint> {
  static constexpr const char* kTypeName = "Checkpoint";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::Error;

  int32_t num = 0;  // checkpoint number (key)
  int32_t routeID = 0;  // the Route it belongs to
  int32_t resetID = 0;  // chat id the story restarts at
  int32_t titleID = 0;  // language string number of its title
  int32_t char1 = 0;  // character number of pair 1
  int32_t stat1 = 0;  // stat the character gets on restart
  int32_t char2 = 0;  // character number of pair 2
  int32_t stat2 = 0;  // stat the character gets on restart
  int32_t char3 = 0;  // character number of pair 3
  int32_t stat3 = 0;  // stat the character gets on restart
  int32_t char4 = 0;  // character number of pair 4
  int32_t stat4 = 0;  // stat the character gets on restart
  int32_t char5 = 0;  // character number of pair 5
  int32_t stat5 = 0;  // stat the character gets on restart
  int32_t char6 = 0;  // character number of pair 6
  int32_t stat6 = 0;  // stat the character gets on restart
  int32_t char7 = 0;  // character number of pair 7
  int32_t stat7 = 0;  // stat the character gets on restart
  int32_t char8 = 0;  // character number of pair 8
  int32_t stat8 = 0;  // stat the character gets on restart
  std::vector<uint32_t> events;  // event numbers set on restart
  std::vector<uint32_t> charaterDisable;  // character numbers locked again on restart
  std::vector<uint32_t> historyDisable;  // history numbers disabled on restart

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("routeID", self.routeID);
    visit("resetID", self.resetID);
    visit("titleID", self.titleID);
    visit("char1", self.char1);
    visit("stat1", self.stat1);
    visit("char2", self.char2);
    visit("stat2", self.stat2);
    visit("char3", self.char3);
    visit("stat3", self.stat3);
    visit("char4", self.char4);
    visit("stat4", self.stat4);
    visit("char5", self.char5);
    visit("stat5", self.stat5);
    visit("char6", self.char6);
    visit("stat6", self.stat6);
    visit("char7", self.char7);
    visit("stat7", self.stat7);
    visit("char8", self.char8);
    visit("stat8", self.stat8);
    visit("events", self.events);
    visit("charaterDisable", self.charaterDisable);
    visit("historyDisable", self.historyDisable);
  }

  bool Regist() override;
  int NUM() const override { return num; }
};
