#pragma once
// The facade over the loaded tables: the two load operations (the common tables at boot, the
// chat tables of a chapter) and every query the game makes. Queries are synchronous reads of the
// registry (Table) and never load files; lookups never fail: they answer null, a stated default,
// or the empty text.
//
// One instance, reached through Ins(); it owns its TableLoad.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/tables/Table.h"
#include "game/tables/TableLoad.h"

class DataBaseManager {
 public:
  static DataBaseManager& Ins();
  // Drops the instance; the next Ins() makes a fresh one (start-up, tests).
  static void ResetIns();

  // Creates the table loader if none is set yet.
  void Init();
  TableLoad* GetTableLoad() { return m_tableLoad.get(); }

  // Loads the sixteen common tables; calls _Callback once when done.
  void CommDBLoad(std::function<void()> _Callback);
  // Makes sure the chat tables of the chapter are loaded, then calls myOnCallback once (at once,
  // before returning, when the chapter's first chat id is in both tables already, and for the
  // developer chapter 99). Throws std::runtime_error "ChatData{0} is not found" or
  // "Chat{0}KOR is not found" when the chapter has no loader; then no callback is called.
  void ChapterDataLoad(int _chapterID, std::function<void()> myOnCallback);
  // Registers a chat record (unless its number is present) and indexes its background.
  void AddChatData(ChatData myChatData);
  // The loader's completion: calls the pending callback once and clears it.
  void DoCompleteLoadTable();

  // Data errors of the loads so far (file, record index, byte offset); also logged.
  const std::vector<TableLoadError>& LoadErrors() const;

  // Plain lookups: the record, or null when the number is absent. The pointer stays valid until
  // its table is cleared.
  const ::ChatData* GetChatData(int _index) const;
  const ::Achievement* GetAchievement(int _index) const;
  const ::History* GetHistory(int _index) const;
  const ::Character* GetCharacter(int _index) const;
  const ::End* GetEnd(int _index) const;
  const ::Checkpoint* GetCheckpoint(int _index) const;
  const ::Prologue* Prologue(int _index) const;

  // The SourceList record; when absent, a record with Num 0 and Image "Images/error".
  ::SourceList GetSourceList(int _index) const;
  // The Information records of the character, in table order; none when the table is empty.
  std::optional<std::vector<::Information>> GetInformationsByChar(int _charIndex) const;
  // The routes of the chapter, in table order.
  std::vector<::Route> GetRoutes(int chapter) const;
  // For each route of the chapter in order, its checkpoints in table order.
  std::vector<::Checkpoint> GetCheckpoints(int chapter) const;
  // The background image in force at a chat id: the one set by the nearest node at or before it
  // in the same chapter; the empty text when there is none.
  std::string GetBgImage(int myChatDataIndex) const;
  // The credits as one rich text.
  std::string LoadCreditTextFromDB() const;

  // The chapter reserved for the in-memory developer script.
  static constexpr int kDeveloperChapter = 99;

 private:
  void IndexBackground(const ::ChatData& data);
  void IndexValue(int num, const std::string& value);

  struct ChapterBackgrounds {
    std::vector<std::pair<int, std::string>> entries;  // insertion order (file order)
    std::unordered_set<int> ids;
  };

  std::unique_ptr<TableLoad> m_tableLoad;
  std::function<void()> m_callBack;
  std::map<int, ChapterBackgrounds> _chatDataByChapterBgImage;
};
