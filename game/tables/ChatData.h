#pragma once
// One node of the chat script (a chapter's ChatData{n}.bytes).
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/BReader.h"

struct ChatData final : Record<ChatData> {
  static constexpr const char* kTypeName = "ChatData";
  static constexpr DuplicateRule kDuplicateRule = DuplicateRule::KeepFirst;

  int32_t num = 0;  // chat id (key)
  int32_t position = 0;  // bubble position, added to the base cell kind
  int32_t type = 0;  // node type (a NodeType value)
  int32_t thumbnail = 0;  // source number of the speaker's thumbnail; 0 = none
  int32_t nameCode = 0;  // language string number of the speaker's name; 0 = none
  bool selectIndexRandom = false;  // the next node is picked at random among nextIndices
  std::vector<uint32_t> nextIndices;  // chat ids that may follow
  int32_t command1 = 0;  // command 1 (a Command value)
  int32_t param1 = 0;  // its parameter (a Parameter value)
  std::string value1;  // its value text
  int32_t command2 = 0;  // command 2 (a Command value)
  int32_t param2 = 0;  // its parameter (a Parameter value)
  std::string value2;  // its value text
  int32_t command3 = 0;  // command 3 (a Command value)
  int32_t param3 = 0;  // its parameter (a Parameter value)
  std::string value3;  // its value text
  int32_t command4 = 0;  // command 4 (a Command value)
  int32_t param4 = 0;  // its parameter (a Parameter value)
  std::string value4;  // its value text
  float delay = 0.0f;  // seconds before the node is shown

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& visit) {
    visit("num", self.num);
    visit("position", self.position);
    visit("type", self.type);
    visit("thumbnail", self.thumbnail);
    visit("nameCode", self.nameCode);
    visit("selectIndexRandom", self.selectIndexRandom);
    visit("nextIndices", self.nextIndices);
    visit("command1", self.command1);
    visit("param1", self.param1);
    visit("value1", self.value1);
    visit("command2", self.command2);
    visit("param2", self.param2);
    visit("value2", self.value2);
    visit("command3", self.command3);
    visit("param3", self.param3);
    visit("value3", self.value3);
    visit("command4", self.command4);
    visit("param4", self.param4);
    visit("value4", self.value4);
    visit("delay", self.delay);
  }

  bool Regist() override;
  int NUM() const override { return num; }
  int Num() const { return num; }
};
