/*
 * Checks a loaded story for broken links between its tables, for script commands with bad values
 * and for missing texts, pictures and audio. CheckFolder loads a folder and passes it on;
 * CheckStory runs the Checker and then the ending and chain checks. The Checker first reads the
 * asset names and indexes the chat records by id, because most later steps look things up in those
 * sets. Problems are added to one findings list and do not stop the run. A table that was not
 * loaded usually switches off the checks that would refer to it.
 */
#include "tools/tables/StoryCheck.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Format.h"
#include "game/config/Define.h"
#include "game/config/SecuredSettingValue.h"
#include "game/localisation/LanguageColumn.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/story/TagManager.h"
#include "game/util/PelUtil.h"
#include "tools/tables/ChainCheck.h"
#include "tools/tables/CharacterNumberCheck.h"
#include "tools/tables/EndingRecordCheck.h"
#include "tools/tables/RouteMapCheck.h"

namespace tables_tool {
namespace fs = std::filesystem;
using pelkit::util::PelUtil;
using vantor::data::Languages;
using vantor::global::Define;

namespace {

// The script vocabulary (the values of ChatData.type, commandN and paramN), bound to the game's own.
using Tag = TagManager::Table::Tag;
// Makes plain ints of the game's scoped enumerators, so they can start the enums below, serve as
// case labels and be compared with the int fields of a record.
template <typename E>
constexpr int V(E value) { return static_cast<int>(value); }
// The values are taken from the game's enum, so a renumbering there carries over by itself and a
// renamed entry fails to compile here.
enum NodeType {
  kBlank = V(Tag::NodeType::Blank), kNormalDialog = V(Tag::NodeType::NormalDialog),
  kMonolog = V(Tag::NodeType::Monolog), kAnimation = V(Tag::NodeType::Animation),
  kSelect = V(Tag::NodeType::Select), kSystemMessage = V(Tag::NodeType::SystemMessage),
  kImage = V(Tag::NodeType::Image), kArtifact = V(Tag::NodeType::Artifact), kStat = V(Tag::NodeType::Stat),
  kImageForcePopup = V(Tag::NodeType::Image_ForcePopup), kBlankPlaysound = V(Tag::NodeType::Blank_Playsound),
  kNormalDialogFocused = V(Tag::NodeType::NormalDialog_Focused),
  kSystemMessage2 = V(Tag::NodeType::SystemMessage2), kSelect3 = V(Tag::NodeType::Select3),
  kSelect4 = V(Tag::NodeType::Select4), kSelect1 = V(Tag::NodeType::Select1)
};
// CheckSlot tests the pair conditions as a range from kIs to kLessOrEqual, so the game's enum must
// keep those values together, with no other command between them.
enum Command {
  kNone = V(Tag::Command::None), kContains = V(Tag::Command::Contains), kUnlock = V(Tag::Command::Unlock),
  kShow = V(Tag::Command::Show), kSet = V(Tag::Command::Set), kPlay = V(Tag::Command::Play),
  kStop = V(Tag::Command::Stop), kAdd = V(Tag::Command::Add), kSub = V(Tag::Command::Sub),
  kIs = V(Tag::Command::Is), kBigger = V(Tag::Command::Bigger), kBiggerOrEqual = V(Tag::Command::BiggerOrEqual),
  kLess = V(Tag::Command::Less), kLessOrEqual = V(Tag::Command::LessOrEqual),
  kTransite = V(Tag::Command::Transite), kSnapToTop = V(Tag::Command::SnapToTop),
  kInsert = V(Tag::Command::Insert), kDisable = V(Tag::Command::Disable), kParam = V(Tag::Command::Param)
};
enum Parameter {
  pNone = V(Tag::Parameter::None), pEvent = V(Tag::Parameter::Event),
  pAchievement = V(Tag::Parameter::Achievement), pHistory = V(Tag::Parameter::History),
  pEnd = V(Tag::Parameter::End), pDream = V(Tag::Parameter::Dream), pDeath = V(Tag::Parameter::Death),
  pRoute = V(Tag::Parameter::Route), pBGM = V(Tag::Parameter::BGM), pEFM = V(Tag::Parameter::EFM),
  pCharacter = V(Tag::Parameter::Character), pCharToChar = V(Tag::Parameter::CharToChar),
  pPrologue = V(Tag::Parameter::Prologue), pDream2 = V(Tag::Parameter::Dream2),
  pPushAlram = V(Tag::Parameter::PushAlram), pAchievementHint = V(Tag::Parameter::AchievementHint),
  pHistoryHint = V(Tag::Parameter::HistoryHint), pCharacterInfo = V(Tag::Parameter::CharacterInfo),
  pBackground = V(Tag::Parameter::Background), pFadeIn = V(Tag::Parameter::FadeIn),
  pFadeOut = V(Tag::Parameter::FadeOut)
};

bool IsCondition(int command) { return Tag::IsCondition(static_cast<Tag::Command>(command)); }
bool IsChoice(int type) { return Tag::IsSelect(static_cast<Tag::NodeType>(type)); }
// The node types that need a text row. Types not named here, such as images or stats, may go
// without one, and EmptyCells uses the same answer to tell when an empty row is of no use.
bool HasText(int type) {
  return type == kNormalDialog || type == kMonolog || type == kSystemMessage || type == kSystemMessage2 ||
         type == kNormalDialogFocused || IsChoice(type);
}
// Gives the number of buttons, which is also the number of parts a choice text must have. The
// default covers the single-button choice; callers ask only about choice types.
int ChoiceTextCount(int type) {
  switch (type) {
    case kSelect: return 2;
    case kSelect3: return 3;
    case kSelect4: return 4;
    default: return 1;
  }
}
// How many next ids each choice kind reads: the two-way cell's buttons report 0 and 1, and
// choice 1 takes its target from the third and fourth next id.
size_t ChoiceNextIdsNeeded(int type) {
  switch (type) {
    case kSelect: return 4;
    case kSelect3: return 3;
    case kSelect4: return 4;
    default: return 1;
  }
}

bool IsInt(const std::string& value) { return PelUtil::ParseInt(value).has_value(); }

// The pair "a,b" of a condition or a character command; an error text, or none when it is valid.
std::optional<std::string> PairProblem(const std::string& value, const char* incomplete, const char* notInt) {
  const auto parts = *PelUtil::StringSplit(value, ',', 2);
  // The count is tested before the contents: "5" alone is incomplete, while "5,x" has two parts
  // and fails as not a number.
  if (parts.size() != 2) return std::string(incomplete);
  for (const std::string& part : parts) {
    if (!IsInt(part)) return std::string(notInt);
  }
  return std::nullopt;
}

// The two flags keep "nothing to compare with" apart from "nothing found". With a flag unset the
// matching check is skipped; with it set and an empty set, each name in use is reported.
struct Assets {
  bool atlasFolder = false;
  std::unordered_set<std::string> sprites;
  bool audioFile = false;
  std::unordered_set<std::string> audioIds;
};

// Reads the names of pictures and audio ids that exist on disk. A missing folder or file is a
// warning, since tables can be checked without their assets.
Assets ReadAssets(const StoryData& story, Findings& findings) {
  Assets assets;
  if (!story.assets) {
    findings.Add({Severity::Warning, "assets", "", 0, false,
                  "no assets folder (with Atlas/ or AudioController/) found next to the tables; pictures and audio "
                  "ids are not checked (give one with --assets DIR)"});
    return assets;
  }
  std::error_code error;
  const fs::path atlas = *story.assets / "Atlas";
  if (fs::is_directory(atlas, error)) {
    assets.atlasFolder = true;
    for (const char* name : Manager::SpriteAtlas::kAtlasNames) {
      // An atlas without a folder is passed over in silence; its sprites then count as missing
      // where a table uses them.
      if (!fs::is_directory(atlas / name, error)) continue;
      for (const auto& entry : fs::directory_iterator(atlas / name, error)) {
        // The file name without ".png" is the sprite name. Names from the different atlases share
        // one set, so a sprite is accepted whichever atlas holds it.
        if (entry.path().extension() == ".png") assets.sprites.insert(entry.path().stem().string());
      }
    }
  } else {
    findings.Add({Severity::Warning, "assets", "", 0, false,
                  engine::Concat("no Atlas/ folder in ", story.assets->string(), "; pictures are not checked")});
  }
  const fs::path audio = *story.assets / "AudioController" / "AudioController.json";
  if (fs::exists(audio, error)) {
    // Set before the file is parsed, so a broken file keeps the id check on: besides the error
    // below, the ids that tables use are reported as well.
    assets.audioFile = true;
    std::ifstream in(audio);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // looks for first.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    const std::string file = "AudioController/AudioController.json";
    if (json.is_discarded() || !json.is_object() || !json.contains("audios") || !json["audios"].is_array()) {
      findings.Add({Severity::Error, "audio", file, 0, false, "not a JSON object with an \"audios\" list"});
    } else {
      for (const auto& item : json["audios"]) {
        // Entries without a string id are skipped without a finding; they just cannot satisfy a
        // reference.
        if (item.is_object() && item.contains("id") && item["id"].is_string()) {
          assets.audioIds.insert(item["id"].get<std::string>());
        }
      }
    }
  } else {
    findings.Add({Severity::Warning, "assets", "", 0, false,
                  engine::Concat("no AudioController/AudioController.json in ", story.assets->string(),
                                 "; audio ids are not checked")});
  }
  return assets;
}

// Holds references to the story and the findings, so both must outlive it. It is meant for a
// single Run, since the sets it fills are not cleared.
class Checker {
 public:
  Checker(const StoryData& story, Findings& findings) : s_(story), f_(findings) {}

  void Run() {
    if (!AnyTable()) return;  // an empty story (no tables yet) has nothing to check
    assets_ = ReadAssets(s_, f_);
    // Must come before the steps that ask ChatExists, or valid next ids would be reported as
    // missing. The assets are read earlier still, for the picture and audio checks.
    IndexChat();
    CheckDuplicates();
    CheckChatRecords();
    CheckReachability();
    CheckTexts();
    CheckReferences();
    // Achievements may start at any number as long as there are no gaps, while the archive must
    // also start at HISTORY_INI.
    CheckContiguous(s_.achievement, "achievement", std::nullopt);
    CheckContiguous(s_.history, "archive (history)", Define::HISTORY_INI);
    CheckCharacterNumbers(s_, f_);
    CheckPictures();
  }

 private:
  // A table counts as soon as it is present, even without rows, so a folder of empty tables still
  // gets the warnings about assets and settings.
  bool AnyTable() const {
    return !s_.chatData.empty() || !s_.chatTexts.empty() || s_.achievement.present || s_.character.present ||
           s_.checkpoint.present || s_.credit.present || s_.end.present || s_.events.present || s_.history.present ||
           s_.information.present || s_.language.present || s_.notification.present || s_.pr.present ||
           s_.prologue.present || s_.route.present || s_.settingValue.present || s_.sourceList.present ||
           s_.timeline.present;
  }

  template <class T>
  void Add(const StoryTable<T>& table, size_t i, Severity severity, const char* kind, std::string message) {
    f_.Add(table.At(i, severity, kind, std::move(message)));
  }

  void IndexChat() {
    for (const auto& [chapter, table] : s_.chatData) {
      // emplace keeps the first record with an id, so lookups by id lead to that one and pass over
      // later repeats.
      for (size_t i = 0; i < table.records.size(); ++i) chatIds_.emplace(table.records[i].num, Place{chapter, i});
    }
  }

  bool ChatExists(int64_t id) const { return chatIds_.contains(static_cast<int>(id)); }

  // Reports each repeat after the first, so three equal numbers give two findings. The record
  // type's own rule decides whether that is an error or a warning.
  template <class T>
  void Duplicates(const StoryTable<T>& table) {
    std::unordered_set<int> seen;
    for (size_t i = 0; i < table.records.size(); ++i) {
      const int num = table.records[i].NUM();
      if (seen.insert(num).second) continue;
      if (T::kDuplicateRule == DuplicateRule::Error) {
        Add(table, i, Severity::Error, "duplicate", engine::Concat("duplicate number ", num, " in ", T::kTypeName));
      } else {
        Add(table, i, Severity::Warning, "duplicate",
            engine::Concat("number ", num, " appears again; the game keeps the first and ignores this one"));
      }
    }
  }

  void CheckDuplicates() {
    Duplicates(s_.achievement);
    Duplicates(s_.character);
    Duplicates(s_.checkpoint);
    Duplicates(s_.credit);
    Duplicates(s_.end);
    Duplicates(s_.events);
    Duplicates(s_.history);
    Duplicates(s_.information);
    Duplicates(s_.language);
    Duplicates(s_.notification);
    Duplicates(s_.pr);
    Duplicates(s_.prologue);
    Duplicates(s_.route);
    Duplicates(s_.sourceList);
    Duplicates(s_.timeline);
    for (const auto& [chapter, table] : s_.chatData) Duplicates(table);
    for (const auto& [chapter, table] : s_.chatTexts) Duplicates(table);
    // Setting keys are compared trimmed, as the game builds them.
    std::unordered_set<std::string> keys;
    // Settings are tested twice, by number here and by key below, because two rows with different
    // numbers can still carry the same key.
    Duplicates(s_.settingValue);
    for (size_t i = 0; i < s_.settingValue.records.size(); ++i) {
      const std::string key = CoreSystem::TrimSettingKey(s_.settingValue.records[i].key);
      if (!keys.insert(key).second) {
        Add(s_.settingValue, i, Severity::Error, "duplicate", engine::Concat("duplicate setting key \"", key, "\""));
      }
    }
    // Required settings are looked for only if the table exists; a folder without it is not blamed
    // for its missing rows. The loop above must have filled the keys by then.
    if (s_.settingValue.present) {
      for (const char* name : {"USER_TICKET_DEFAULT_AMOUNT", "INTERSTITIAL_AD_COOL_SEC_TIME_MAX", "DEFAULT_GAME_SPEED"}) {
        if (!keys.contains(name)) {
          f_.Add(s_.settingValue.AtFile(Severity::Error, "setting", engine::Concat("the setting \"", name, "\" is missing")));
        }
      }
    }
  }

  // Searches the whole table and is false for an absent one, so callers test "present" first;
  // otherwise a partly loaded story would report each reference as broken.
  template <class T>
  static bool Has(const StoryTable<T>& table, int num) {
    return std::any_of(table.records.begin(), table.records.end(), [num](const T& r) { return r.NUM() == num; });
  }

  // Checks one command slot, counted from 1 as in the messages. The command decides how the value
  // is read: one number, a pair, a picture path or an audio id. Errors mark values that raise when
  // the game runs, or endings, pictures and audio that do not exist; commands that merely do
  // nothing are warnings.
  void CheckSlot(const StoryTable<ChatData>& table, size_t i, int slot, int command, int param, const std::string& value) {
    const auto add = [&](Severity severity, const char* kind, const std::string& what) {
      Add(table, i, severity, kind, engine::Concat("slot ", slot, ": ", what));
    };
    // Does not return: an unknown command matches no case below, but its parameter is still
    // checked.
    if (command < 0 || command > Tag::kLastCommand) add(Severity::Warning, "command", engine::Concat("unknown command ", command, "; it does nothing"));
    if (param < 0 || param > Tag::kLastParameter) add(Severity::Warning, "command", engine::Concat("unknown parameter ", param));
    if (command == kContains) {
      if (!IsInt(value)) add(Severity::Error, "condition", engine::Concat("Contains with \"", value, "\" raises \"Cannot parse the value to int\""));
      return;
    }
    // These conditions compare something named by the first number with the second, so both halves
    // of "a,b" must parse. Contains, handled above, takes a single number.
    if (command >= kIs && command <= kLessOrEqual) {
      if (auto problem = PairProblem(value, "The value is incomplete", "Cannot parse the value to int")) {
        add(Severity::Error, "condition", engine::Concat("the pair \"", value, "\" raises \"", *problem, "\""));
      }
      return;
    }
    // Parsed once for the cases below. A missing number is not a fault in itself, since Play and
    // the background take text.
    const std::optional<int> number = PelUtil::ParseInt(value);
    switch (command) {
      case kUnlock:
      case kDisable:
        if (!number) {
          add(Severity::Error, "command", engine::Concat("\"", value, "\" raises \"Cannot parse the value to integer type.\""));
        } else {
          CheckUnlockTarget(table, i, slot, param, *number);
        }
        break;
      case kShow:
        if (!number) {
          add(Severity::Error, "command", engine::Concat("\"", value, "\" raises \"Cannot parse the value to integer type\""));
        } else if ((param == pEnd || param == pDream || param == pDeath) && s_.end.present && !Has(s_.end, *number)) {
          add(Severity::Error, "command", engine::Concat("shows the ending ", *number, ", which names no End record"));
        } else if (param == pPushAlram && s_.language.present && !Has(s_.language, *number)) {
          add(Severity::Warning, "text", engine::Concat("the notification text ", *number, " names no language string"));
        }
        break;
      case kTransite:
        if (!number) add(Severity::Error, "command", engine::Concat("\"", value, "\" raises \"Cannot parse the value to integer value\""));
        break;
      case kSet:
      case kAdd:
      case kSub:
        // Only whether there is a problem matters here, so the texts are left empty; an optional
        // that holds an empty string still counts as set.
        if (param == pCharacter && PairProblem(value, "", "")) {
          add(Severity::Warning, "command", engine::Concat("\"", value, "\" is not a pair \"character,value\"; the command does nothing"));
        } else if (command == kSet && param == pRoute && !number) {
          add(Severity::Warning, "command", engine::Concat("\"", value, "\" is not a route number; the command does nothing"));
        } else if (command == kSet && param == pBackground) {
          // A background is named by path in the value itself, so it goes straight to the atlas
          // check and not through SourceList.
          CheckSprite(table, i, value, engine::Concat("slot ", slot, ": the background"));
        }
        break;
      case kPlay:
        if (param == pBGM || param == pEFM) CheckAudio(table, i, value, engine::Concat("slot ", slot, ": "));
        break;
      default:
        break;
    }
  }

  // Finds the table that belongs to the parameter and looks the number up there. A hint refers to
  // the same record as the achievement or archive entry it hints at, so both share a test.
  // Parameters not named here pass unchecked.
  void CheckUnlockTarget(const StoryTable<ChatData>& table, size_t i, int slot, int param, int number) {
    const auto missing = [&](const char* what) {
      Add(table, i, Severity::Warning, "reference", engine::Concat("slot ", slot, ": ", what, " ", number, " does not exist"));
    };
    if ((param == pAchievement || param == pAchievementHint) && s_.achievement.present && !Has(s_.achievement, number)) missing("the achievement");
    if ((param == pHistory || param == pHistoryHint) && s_.history.present && !Has(s_.history, number)) missing("the archive entry");
    if (param == pCharacter && s_.character.present && !Has(s_.character, number)) missing("the character");
    if (param == pCharacterInfo && s_.information.present && !Has(s_.information, number)) missing("the character fact");
  }

  template <class T>
  void CheckSprite(const StoryTable<T>& table, size_t i, const std::string& path, const std::string& what) {
    if (!assets_.atlasFolder) return;
    // Tables store a path while the atlas set holds bare sprite names, so the path is reduced with
    // the game's own function before the lookup. The message shows both forms.
    const std::string name = Manager::SpriteAtlas::SpriteNameOf(path);
    if (!assets_.sprites.contains(name)) {
      Add(table, i, Severity::Error, "picture",
          engine::Concat(what, " \"", path, "\": no sprite \"", name, "\" in any atlas folder (Atlas/<atlas>/", name, ".png)"));
    }
  }

  template <class T>
  void CheckAudio(const StoryTable<T>& table, size_t i, const std::string& id, const std::string& what) {
    // An empty id is not looked up, so a record may leave its audio blank.
    if (!assets_.audioFile || id.empty()) return;
    if (!assets_.audioIds.contains(id)) {
      Add(table, i, Severity::Error, "audio", engine::Concat(what, "the audio id \"", id, "\" is not in AudioController.json"));
    }
  }

  void CheckChatRecords() {
    for (const auto& [chapter, table] : s_.chatData) {
      const int64_t first = Define::FirstChatIdOf(chapter);
      // The lookup covers the whole story, and an empty table is left alone because it has no
      // chapter to start.
      if (!table.records.empty() && !ChatExists(first)) {
        f_.Add(table.AtFile(Severity::Warning, "chapter-start",
                            engine::Concat("the chapter has no record at its first chat id ", first)));
      }
      for (size_t i = 0; i < table.records.size(); ++i) CheckChatRecord(chapter, table, i);
    }
  }

  void CheckChatRecord(int chapter, const StoryTable<ChatData>& table, size_t i) {
    const ChatData& r = table.records[i];
    // The chapter follows from the id by the game's own rule, so a row copied into another
    // chapter's file shows up here.
    if (Define::ChapterOf(r.num) != chapter) {
      Add(table, i, Severity::Error, "chapter",
          engine::Concat("chat id ", r.num, " belongs to chapter ", Define::ChapterOf(r.num), ", not to this file's chapter ", chapter));
    }
    for (uint32_t next : r.nextIndices) {
      // 0 is "no record": the chat stops there by design.
      if (next != 0 && !ChatExists(next)) Add(table, i, Severity::Error, "next-id", engine::Concat("next id ", next, " names no record"));
    }
    const int commands[] = {r.command1, r.command2, r.command3, r.command4};
    const int params[] = {r.param1, r.param2, r.param3, r.param4};
    const std::string* values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
    // Collected over the four slots, since one condition in any of them is enough to make the
    // record read its second next id.
    bool conditions = false;
    for (int slot = 0; slot < 4; ++slot) {
      conditions = conditions || IsCondition(commands[slot]);
      // A choice's first value holds the costs of its choices.
      if (IsChoice(r.type) && slot == 0) continue;
      CheckSlot(table, i, slot + 1, commands[slot], params[slot], *values[slot]);
    }
    // A random pick needs at least one id. This is tested for choices too, before the kinds part
    // ways below.
    if (r.selectIndexRandom && r.nextIndices.empty()) {
      Add(table, i, Severity::Error, "next-id", "picks a random next id but has none: raises at run time");
    }
    if (IsChoice(r.type)) {
      // Choices follow their buttons and are checked separately. For other records the first next
      // id is taken when the conditions hold and the second when one fails, so a record with an Is
      // command and one next id is an error. Random records are left out because they pick from
      // the whole list.
      CheckChoice(table, i);
    } else if (!r.selectIndexRandom && conditions && r.nextIndices.size() < 2) {
      Add(table, i, Severity::Error, "next-id",
          engine::Concat("has conditions but ", r.nextIndices.size(), " next id(s): a failed condition reads the second and raises"));
    }
  }

  void CheckChoice(const StoryTable<ChatData>& table, size_t i) {
    const ChatData& r = table.records[i];
    if (r.command1 != kNone) {
      Add(table, i, Severity::Warning, "choice", "a choice's first slot holds the costs; its command should be None (0)");
    }
    // Costs that do not parse are treated as an empty list, so the missing-level warning below
    // then names choice 1.
    const std::vector<int> levels = PelUtil::StringSplit2Int(r.value1, ',').value_or(std::vector<int>{});
    for (int level : levels) {
      if (level < 0 || level > 4) {
        Add(table, i, Severity::Warning, "choice", engine::Concat("cost level ", level, " is not 0 to 4; the choice is free"));
      }
    }
    // A button without a listed level costs the basic price, and its button shows no badge: the
    // player pays without being told. Listing 0 makes it free, any other level shows the price.
    const size_t buttons = static_cast<size_t>(ChoiceTextCount(r.type));
    // Names the first button without a level: three buttons and the value "0" give "choice 2 of
    // 3". Levels beyond the last button are not reported.
    if (levels.size() < buttons) {
      Add(table, i, Severity::Warning, "choice",
          engine::Concat("choice ", levels.size() + 1, " of ", buttons, " has no cost level: pressing it costs ",
                         Define::TICKET_COST_BASIC, " tickets though its button shows no price; list 0 for free"));
    }
    const size_t needed = ChoiceNextIdsNeeded(r.type);
    // A two-button choice with two next ids fails here, because that kind needs four; the three-
    // and four-button kinds need one for each button.
    if (r.nextIndices.size() < needed) {
      Add(table, i, Severity::Error, "choice",
          engine::Concat("a choice of type ", r.type, " reads ", needed, " next ids, it has ", r.nextIndices.size(),
                         (r.type == kSelect ? " (choice 1 follows the 1st or 2nd, choice 2 the 3rd or 4th)" : ""),
                         "; a choice without a target shows itself again"));
    }
  }

  // Follows next ids from the places where play can begin or resume and reports the records it did
  // not meet. Each next id is followed whatever the conditions say, so a record it reports cannot
  // be reached through next ids from these starts.
  void CheckReachability() {
    if (chatIds_.empty()) return;
    std::vector<int> queue;
    std::unordered_set<int> reached;
    const auto start = [&](int64_t id) {
      // An id enters the list only if it has a record and was not seen before. That ends the walk
      // on loops and makes the at() calls below sure to find their record. Id 0 and broken ids
      // drop out here unless a record has that number.
      if (ChatExists(id) && reached.insert(static_cast<int>(id)).second) queue.push_back(static_cast<int>(id));
    };
    start(Define::DefaultChatDataID);
    for (const auto& [chapter, table] : s_.chatData) start(Define::FirstChatIdOf(chapter));
    for (const Checkpoint& c : s_.checkpoint.records) start(c.resetID);
    for (const End& e : s_.end.records) start(e.resetID);
    while (!queue.empty()) {
      // Taken from the back, so the walk goes deep first; the order has no effect on which records
      // are reached.
      const int id = queue.back();
      queue.pop_back();
      const Place place = chatIds_.at(id);
      for (uint32_t next : s_.chatData.at(place.chapter).records[place.index].nextIndices) start(next);
    }
    for (const auto& [chapter, table] : s_.chatData) {
      std::unordered_set<int> reported;
      for (size_t i = 0; i < table.records.size(); ++i) {
        const int num = table.records[i].num;
        // The second test keeps a repeated number in one table from being reported twice.
        if (!reached.contains(num) && reported.insert(num).second) {
          Add(table, i, Severity::Warning, "unreachable", engine::Concat("record ", num, " is reached from no chapter start or restart point"));
        }
      }
    }
  }

  // Writes one finding for a text row with the empty languages listed, instead of one for each
  // empty cell.
  template <class T>
  void EmptyCells(const StoryTable<T>& table) {
    for (size_t i = 0; i < table.records.size(); ++i) {
      std::string empty;
      int count = 0;
      for (int l = 0; l < vantor::data::kLanguageCount; ++l) {
        const auto language = static_cast<Languages>(l);
        if (Manager::TextInLanguage(table.records[i], language).empty()) {
          empty += empty.empty() ? "" : ", ";
          empty += Manager::LanguageColumnName(language);
          ++count;
        }
      }
      if (count == 0) continue;
      const int num = table.records[i].num;
      std::string message = engine::Concat("text ", num, " is empty in: ", empty);
      // A row empty in every language may belong to a record whose type shows no text. The message
      // then says the row can go, rather than asking for translations.
      if (count == vantor::data::kLanguageCount) {
        auto node = chatIds_.find(num);
        if (node != chatIds_.end()) {
          const ChatData& data = s_.chatData.at(node->second.chapter).records[node->second.index];
          if (!HasText(data.type)) {
            message = engine::Concat("text ", num, " is empty in every language; its record (type ", data.type,
                                     ") shows no text, so the row can go");
          }
        }
      }
      Add(table, i, Severity::Warning, "missing-text", std::move(message));
    }
  }

  // Looks for empty cells first, then checks from the side of the chat records that each one
  // showing text has a row, and that choice texts split into the right number of parts.
  void CheckTexts() {
    EmptyCells(s_.language);
    for (const auto& [chapter, table] : s_.chatTexts) EmptyCells(table);
    // Holds pointers into the text tables, which stay unchanged during the check. Rows of all
    // chapters go into one map, so a text is found even in another chapter's table, and the first
    // row with a number wins.
    std::unordered_map<int, const ChatLanguage*> texts;
    for (const auto& [chapter, table] : s_.chatTexts) {
      for (const ChatLanguage& t : table.records) texts.emplace(t.num, &t);
    }
    for (const auto& [chapter, table] : s_.chatData) {
      // Changes only the wording of the message, to tell a missing table from a missing row.
      const bool textFile = s_.chatTexts.contains(chapter);
      for (size_t i = 0; i < table.records.size(); ++i) {
        const ChatData& r = table.records[i];
        if (!HasText(r.type)) continue;
        auto found = texts.find(r.num);
        if (found == texts.end()) {
          Add(table, i, Severity::Error, "missing-text",
              engine::Concat("record ", r.num, " shows a text but ", textFile ? "" : "there is no Chat{n}KOR table and ",
                             "no text row has its number"));
          continue;
        }
        if (!IsChoice(r.type)) continue;
        const int expected = ChoiceTextCount(r.type);
        for (int l = 0; l < vantor::data::kLanguageCount; ++l) {
          const auto language = static_cast<Languages>(l);
          const std::string& text = Manager::TextInLanguage(*found->second, language);
          // Empty cells were already reported by EmptyCells, and counting them would give 1 part
          // and a second, misleading error.
          if (text.empty()) continue;
          // One more part than there are slashes: "Yes/No" gives 2, which suits the two-button
          // kind but is an error for one with three buttons. A slash inside a button's wording
          // therefore counts as a split.
          const int count = static_cast<int>(std::count(text.begin(), text.end(), '/')) + 1;
          if (count != expected) {
            Add(table, i, Severity::Error, "choice",
                engine::Concat("the choice texts of ", r.num, " in ", Manager::LanguageColumnName(language), " are ", count,
                               " (split at \"/\"), the choice kind shows ", expected));
          }
        }
      }
    }
  }

  // The caller's function lists the text numbers of a record. Number 0 means no text and is
  // skipped. The id set must be filled before the first call, as CheckReferences does.
  template <class T, class Get>
  void LanguageRefs(const StoryTable<T>& table, const char* what, Get get) {
    if (!s_.language.present) return;
    for (size_t i = 0; i < table.records.size(); ++i) {
      for (int number : get(table.records[i])) {
        if (number != 0 && !languageIds_.contains(number)) {
          Add(table, i, Severity::Warning, "text", engine::Concat(what, " ", number, " names no language string (shows an empty text)"));
        }
      }
    }
  }

  // Works like LanguageRefs for picture numbers. It proves only that the SourceList record exists;
  // CheckPictures then tests that record's image.
  template <class T, class Get>
  void SourceRefs(const StoryTable<T>& table, const char* what, Get get) {
    if (!s_.sourceList.present) return;
    for (size_t i = 0; i < table.records.size(); ++i) {
      for (int number : get(table.records[i])) {
        if (number != 0 && !sourceIds_.contains(number)) {
          Add(table, i, Severity::Warning, "picture", engine::Concat(what, " ", number, " names no SourceList record (shows Images/error)"));
        }
      }
    }
  }

  void CheckReferences() {
    // Both sets are filled before the calls below, which would otherwise report each non-zero
    // number.
    for (const Language& l : s_.language.records) languageIds_.insert(l.num);
    for (const SourceList& src : s_.sourceList.records) sourceIds_.insert(src.Num);
    using V = std::vector<int>;
    LanguageRefs(s_.achievement, "the text", [](const Achievement& a) { return V{a.informationCode, a.discriptionCode, a.HintCode}; });
    LanguageRefs(s_.character, "the text", [](const Character& c) { return V{c.nameCode, c.notiTextID, c.infoTextID}; });
    LanguageRefs(s_.checkpoint, "the title", [](const Checkpoint& c) { return V{c.titleID}; });
    LanguageRefs(s_.end, "the text", [](const End& e) { return V{e.subtitleCode}; });
    LanguageRefs(s_.events, "the text", [](const Events& e) { return V{e.informationCode}; });
    LanguageRefs(s_.history, "the text", [](const History& h) { return V{h.informationCode, h.titleCode, h.hintCode}; });
    LanguageRefs(s_.information, "the fact", [](const Information& n) { return V{n.content}; });
    LanguageRefs(s_.notification, "the text", [](const Notification& n) { return V(n.contentCodes.begin(), n.contentCodes.end()); });
    LanguageRefs(s_.prologue, "the text", [](const Prologue& p) { return V{p.titleCode, p.subtitleCode}; });
    LanguageRefs(s_.route, "the title", [](const Route& r) { return V{r.titleID}; });
    LanguageRefs(s_.timeline, "the title", [](const Timeline& t) { return V{t.titleID}; });
    SourceRefs(s_.achievement, "the picture", [](const Achievement& a) { return V{a.exclusiveThumbnail, a.imageCode}; });
    SourceRefs(s_.character, "the picture", [](const Character& c) { return V{c.profileImageCode, c.wallpaperImageCode}; });
    SourceRefs(s_.end, "the picture", [](const End& e) { return V{e.imageCode}; });
    SourceRefs(s_.history, "the picture", [](const History& h) { return V{h.imageCode}; });
    // The icon is read only for facts of type 0; for other types the empty list means there is
    // nothing to check.
    SourceRefs(s_.information, "the icon", [](const Information& n) { return n.type == 0 ? V{n.iconCode} : V{}; });
    SourceRefs(s_.notification, "the icon", [](const Notification& n) { return V{n.iconCode}; });
    SourceRefs(s_.prologue, "the picture", [](const Prologue& p) { return V{p.imageCode}; });
    SourceRefs(s_.route, "the picture", [](const Route& r) { return V{r.imageID}; });
    SourceRefs(s_.timeline, "the picture", [](const Timeline& t) { return V{t.imageID}; });
    SourceRefs(s_.endingList, "the picture", [](const EndingList& e) { return V{e.imageCode}; });
    for (const auto& [chapter, table] : s_.chatData) {
      LanguageRefs(table, "the speaker name", [](const ChatData& c) { return V{c.nameCode}; });
      SourceRefs(table, "the thumbnail", [](const ChatData& c) { return V{c.thumbnail}; });
    }
    // Restart points must name chat records of the story.
    if (!chatIds_.empty()) {
      // Skipped when no chat was loaded, since each restart id would then look broken.
      for (size_t i = 0; i < s_.checkpoint.records.size(); ++i) {
        const Checkpoint& c = s_.checkpoint.records[i];
        if (!ChatExists(c.resetID)) Add(s_.checkpoint, i, Severity::Error, "next-id", engine::Concat("restart id ", c.resetID, " names no record"));
      }
      for (size_t i = 0; i < s_.end.records.size(); ++i) {
        const End& e = s_.end.records[i];
        if (!ChatExists(e.resetID)) Add(s_.end, i, Severity::Error, "next-id", engine::Concat("restart id ", e.resetID, " names no record"));
      }
    }
    // A missing route is an error in the ending list but a warning on a checkpoint.
    if (s_.route.present) {
      for (size_t i = 0; i < s_.endingList.records.size(); ++i) {
        if (!Has(s_.route, s_.endingList.records[i].routeId)) {
          Add(s_.endingList, i, Severity::Error, "reference", engine::Concat("route ", s_.endingList.records[i].routeId, " does not exist"));
        }
      }
      for (size_t i = 0; i < s_.checkpoint.records.size(); ++i) {
        if (!Has(s_.route, s_.checkpoint.records[i].routeID)) {
          Add(s_.checkpoint, i, Severity::Warning, "reference", engine::Concat("route ", s_.checkpoint.records[i].routeID, " does not exist"));
        }
      }
    }
    for (size_t i = 0; i < s_.end.records.size(); ++i) CheckAudio(s_.end, i, s_.end.records[i].bgm, "");
    for (size_t i = 0; i < s_.prologue.records.size(); ++i) CheckAudio(s_.prologue, i, s_.prologue.records[i].bgm, "");
  }

  // Sorts the numbers with their record indexes and reports a gap on the record after it: 5, 6 and
  // 9 give one finding, on 9. Repeats differ by 0 and pass, as they are reported with the
  // duplicates. The start is tested only if the caller expects one.
  template <class T>
  void CheckContiguous(const StoryTable<T>& table, const char* what, std::optional<int> expectedFirst) {
    if (table.records.empty()) return;
    std::vector<std::pair<int, size_t>> numbers;
    for (size_t i = 0; i < table.records.size(); ++i) numbers.emplace_back(table.records[i].NUM(), i);
    std::sort(numbers.begin(), numbers.end());
    if (expectedFirst && numbers.front().first != *expectedFirst) {
      Add(table, numbers.front().second, Severity::Error, "contiguous",
          engine::Concat("the first ", what, " number is ", numbers.front().first, "; the list numbers its rows from ", *expectedFirst));
    }
    for (size_t k = 1; k < numbers.size(); ++k) {
      if (numbers[k].first > numbers[k - 1].first + 1) {
        Add(table, numbers[k].second, Severity::Error, "contiguous",
            engine::Concat(what, " number ", numbers[k].first, " follows ", numbers[k - 1].first,
                           ": the numbers are not contiguous from ", numbers.front().first));
      }
    }
  }

  // Tests the image behind each SourceList record once, so a broken picture gives one finding here
  // however many tables use its number.
  void CheckPictures() {
    for (size_t i = 0; i < s_.sourceList.records.size(); ++i) {
      CheckSprite(s_.sourceList, i, s_.sourceList.records[i].Image, "the image");
    }
  }

  // Where a chat record lives: the key of its chapter table and its position there. It stays valid
  // because the story is not changed while it is being checked.
  struct Place {
    int chapter;
    size_t index;
  };
  const StoryData& s_;
  Findings& f_;
  Assets assets_;
  std::unordered_map<int, Place> chatIds_;
  std::unordered_set<int> languageIds_;
  std::unordered_set<int> sourceIds_;
};

}  // namespace

void CheckStory(const StoryData& story, Findings& findings) {
  // The Checker returns early for a story without tables; the two checks after it then find no
  // chat records to walk.
  Checker(story, findings).Run();
  CheckEndingRecords(story, findings);
  CheckChains(story, findings);
}

Findings CheckFolder(const fs::path& folder, const std::optional<fs::path>& assets) {
  Findings findings;
  std::error_code error;
  // Returns at once, so a mistyped path gives one clear finding instead of a list of missing
  // tables.
  if (!fs::is_directory(folder, error)) {
    findings.Add({Severity::Error, "usage", folder.string(), 0, false, "not a folder"});
    return findings;
  }
  // Loading adds to the same list as the checks, so the caller gets read errors and check results
  // together, in that order.
  const StoryData story = LoadStory(folder, assets, findings);
  CheckStory(story, findings);
  CheckRouteMap(story, findings);
  return findings;
}

}  // namespace tables_tool
