/*
 * Warns about chat records that show a closing scene but still list next ids. One helper finds the
 * scene in the four command slots, another words it, and the check walks the chat tables with
 * both.
 */
#include "tools/tables/EndingRecordCheck.h"

#include "engine/core/Format.h"
#include "game/story/TagManager.h"

namespace tables_tool {

namespace {

using Tag = TagManager::Table::Tag;

// The parameter of the record's first Show End, Dream or Death command, or None.
Tag::Parameter EndingShown(const ChatData& r) {
  const std::pair<int, int> slots[] = {{r.command1, r.param1}, {r.command2, r.param2}, {r.command3, r.param3}, {r.command4, r.param4}};
  for (const auto& [command, param] : slots) {
    if (command != static_cast<int>(Tag::Command::Show)) continue;
    const auto p = static_cast<Tag::Parameter>(param);
    // The first match in slot order wins. Other things a Show command can present, Dream2 among
    // them, are passed over and do not lead to this warning.
    if (p == Tag::Parameter::End || p == Tag::Parameter::Dream || p == Tag::Parameter::Death) return p;
  }
  return Tag::Parameter::None;
}

// Whatever is neither End nor Dream is called a death, so the caller must rule out None first.
const char* SceneName(Tag::Parameter p) {
  return p == Tag::Parameter::End ? "an ending" : p == Tag::Parameter::Dream ? "a dream ending" : "a death";
}

}  // namespace

void CheckEndingRecords(const StoryData& story, Findings& findings) {
  for (const auto& [chapter, table] : story.chatData) {
    for (size_t i = 0; i < table.records.size(); ++i) {
      const ChatData& r = table.records[i];
      const Tag::Parameter scene = EndingShown(r);
      if (scene == Tag::Parameter::None || r.nextIndices.empty()) continue;
      findings.Add(table.At(i, Severity::Warning, "ending-next",
                            engine::Concat("record ", r.num, " shows ", SceneName(scene), " and has ", r.nextIndices.size(),
                                           " next id(s); the chat ends at the scene, so they are never followed")));
    }
  }
}

}  // namespace tables_tool
