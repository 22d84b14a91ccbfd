// DataManager: the play history, a log per chapter of what the player read there, kept in the
// autosave beside the chat list.
//
// The chat list holds the live reading; a chapter's log holds what was read there before it (for
// the live chapter, usually nothing) or, for any other chapter, its whole latest reading. When the
// chat list is emptied (ForgetChatList), its entries go to the end of their chapter's log. When a
// chat list starts at a record its chapter's log holds (a restart at a checkpoint, a death or a
// dream that goes back, the chapter read again from its start), the log is cut before that record:
// the replay replaces what it replays, so each chapter shows its latest reading, told once.
#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"
#include "game/progress/SaveKeys.h"

namespace vantor::util {
namespace {

using vantor::data::SavedChatData;
using vantor::global::Define;
using Reading = std::vector<SavedChatData>;

std::string LogKey(int chapter) { return engine::Format(SaveKeys::PlayHistory, chapter); }

// The log cut before the first entry of `record` (the name cell comes first, with the same id).
Reading CutBefore(Reading log, int record) {
  auto first = std::find_if(log.begin(), log.end(), [record](const SavedChatData& e) { return e.id == record; });
  log.erase(first, log.end());
  return log;
}

// The log followed by a reading of the same chapter that comes after it.
Reading Joined(Reading log, const Reading& reading) {
  if (reading.empty()) return log;
  log = CutBefore(std::move(log), reading.front().id);
  log.insert(log.end(), reading.begin(), reading.end());
  if (log.size() > DataManager::kPlayHistoryLimit)
    log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(DataManager::kPlayHistoryLimit));
  return log;
}

}  // namespace

std::vector<SavedChatData> DataManager::LoggedPlayHistory(int chapter) {
  const std::string key = LogKey(chapter);
  try {
    if (!Store().FileExists(AUTO_SAVED_FILE) || !Store().KeyExists(key, AUTO_SAVED_FILE)) return {};
    return SavedChatData::FromRecordList(Store().Load<engine::RecordList>(key, AUTO_SAVED_FILE));
  } catch (const engine::StoreError& e) {
    engine::Log::Error("progress: cannot read ", key, ": ", e.what(), "; the chapter shows no history");
    return {};
  }
}

std::vector<SavedChatData> DataManager::PlayHistory(int chapter) {
  // Before the chat has its list (the title), the stored one is the live reading.
  const Reading live = _chatListSource && !_chatListSource->empty() ? *_chatListSource : StoredChatList();
  Reading log = LoggedPlayHistory(chapter);
  if (live.empty() || Define::ChapterOf(live.front().id) != chapter) return log;
  return Joined(std::move(log), live);
}

void DataManager::AddReplayCut(const std::vector<SavedChatData>& list, StoreEntries& entries) {
  if (list.empty() || list.front().id == _replayCutChecked) return;
  const int first = list.front().id;
  _replayCutChecked = first;
  const int chapter = Define::ChapterOf(first);
  Reading log = LoggedPlayHistory(chapter);
  const size_t before = log.size();
  log = CutBefore(std::move(log), first);
  if (log.size() != before) entries.emplace_back(LogKey(chapter), SavedChatData::ToRecordList(log));
}

engine::Status DataManager::ForgetChatList(std::vector<SavedChatData>* live) {
  Reading reading = live && !live->empty() ? std::move(*live) : StoredChatList();
  if (live) live->clear();
  // A list holds one chapter; should one ever hold more, each entry still goes to its own chapter.
  std::map<int, Reading> byChapter;
  for (const SavedChatData& entry : reading) byChapter[Define::ChapterOf(entry.id)].push_back(entry);

  const Reading empty;
  StoreEntries entries = ProgressEntries(&empty);
  for (const auto& [chapter, part] : byChapter) {
    entries.emplace_back(LogKey(chapter), SavedChatData::ToRecordList(Joined(LoggedPlayHistory(chapter), part)));
  }
  _replayCutChecked = 0;
  engine::Status status = Store().Stage(AUTO_SAVED_FILE, std::move(entries));
  // SavePoints: written by the next save point. A crash before it finds the list of the chapter
  // left beside a position in the next one, which the chapter's entry moves to the log again.
  if (status && _saveTiming != SaveTiming::SavePoints) status = Store().Flush();
  NoteWrite(status);
  _positionMoved = false;
  return status;
}

}  // namespace vantor::util
