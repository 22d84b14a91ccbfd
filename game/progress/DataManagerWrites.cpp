// DataManager: when the story state reaches the disk. Setters change the save store in memory;
// the timing decides when the store writes, always with the position (and the chat list) of
// the same moment, so a replay after a kill never meets changes of records it has not reached.
#include <utility>

#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "game/progress/DataManager.h"
#include "game/progress/SaveKeys.h"

namespace vantor::util {
namespace {

struct Attachment {
  engine::Engine* engine = nullptr;
  engine::Engine::HandlerId handler = 0;
};
Attachment& Attached() {
  static Attachment attachment;
  return attachment;
}
DataManager::SaveFailureListener& FailureListener() {
  static DataManager::SaveFailureListener listener;
  return listener;
}

}  // namespace

void DataManager::StageValue(std::string_view file, std::string key, engine::Value value) {
  std::vector<std::pair<std::string, engine::Value>> entries;
  entries.emplace_back(std::move(key), std::move(value));
  Changed(Store().Stage(file, std::move(entries)));
}

void DataManager::StageRemoval(std::string_view file, const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  Changed(Store().StageDelete(file, keys));
}

void DataManager::Changed(const engine::Status& staged) {
  if (!staged) {
    // Only a damaged file refuses a change; the start-up repair leaves none behind.
    NoteWrite(staged);
    return;
  }
  _recordOpen = true;
  if (_saveTiming == SaveTiming::AtOnce) NoteWrite(WriteProgress());
}

void DataManager::StageProgress(const std::vector<vantor::data::SavedChatData>* list) {
  if (engine::Status staged = Store().Stage(AUTO_SAVED_FILE, ProgressEntries(list)); !staged) {
    engine::Log::Error("progress: ", staged.ErrorMessage());
  }
}

DataManager::StoreEntries DataManager::ProgressEntries(const std::vector<vantor::data::SavedChatData>* list) {
  EnsureCharacterList();
  StoreEntries entries;
  entries.emplace_back(std::string(SaveKeys::ChatID), int32_t{_id});
  entries.emplace_back(std::string(SaveKeys::TimeLineChatID), int32_t{_timeLineChatID});
  entries.emplace_back(std::string(SaveKeys::RouteId), int32_t{_route});
  entries.emplace_back(std::string(SaveKeys::CharactersData), vantor::data::CharacterData::ToRecordList(_characterData));
  entries.emplace_back(std::string(SaveKeys::BackGroundImg), _currentBackImgFileName);
  if (list) {
    entries.emplace_back(std::string(SaveKeys::ChatDataList), vantor::data::SavedChatData::ToRecordList(*list));
    // A list that starts again at a logged record replaces the log from there, in the same write.
    AddReplayCut(*list, entries);
  }
  return entries;
}

engine::Status DataManager::WriteProgress() {
  StageProgress(_chatListSource);
  _positionMoved = false;
  return Store().Flush();
}

engine::Status DataManager::SaveProgress(const std::vector<vantor::data::SavedChatData>* list) {
  const bool handOver = _saveTiming == SaveTiming::SavePoints && Store().WritesInBackground();
  if (_saveTiming == SaveTiming::SavePoints) {
    // The ticket balance kept since the last save point goes first, as it does at a paid choice.
    if (auto* prefs = engine::PreferencesStore::Current()) (void)prefs->SaveLater(Store().Writer());
  }
  StageProgress(list);
  // Handed over: the answer is the failure of an earlier write, if any; the rotation below is
  // queued behind the writes, so it copies what they wrote.
  engine::Status written = handOver ? Store().FlushLater() : Store().Flush();
  NoteWrite(written);
  _recordOpen = false;
  _positionMoved = false;
  // A file whose write failed is not what the disk holds: it is not rotated into the backups.
  if (!written) return written;
  return Backup();
}

void DataManager::NoteWrite(const engine::Status& status) {
  if (status) {
    _savingFails = false;
    return;
  }
  if (_savingFails) return;
  _savingFails = true;
  engine::Log::Error("progress: progress cannot be saved for now (", status.ErrorMessage(),
                     "); it is kept in memory and saved again at the next save point");
  if (FailureListener()) FailureListener()(status.ErrorMessage());
}

void DataManager::SetSaveFailureListener(SaveFailureListener listener) { FailureListener() = std::move(listener); }

engine::Status DataManager::WriteDueProgress() {
  // Mid-record (its commands ran, the chat has not moved on): wait for the record to finish.
  // After a failure the next save point tries again, not every frame.
  if (_recordOpen || _savingFails) return {};
  if (!_positionMoved && !Store().HasPendingWrites()) return {};
  StageProgress(_chatListSource);
  _positionMoved = false;
  // Off the main thread when attached: the frame never waits on the disk. The answer is the
  // failure of an earlier write, if one failed.
  engine::Status written = Store().FlushLater();
  NoteWrite(written);
  return written;
}

bool DataManager::HasUnsavedProgress() { return _positionMoved || _recordOpen || Store().HasPendingWrites(); }

engine::Status DataManager::FinishWrites() {
  engine::Status finished = Store().FinishWrites();
  NoteWrite(finished);
  return finished;
}

void DataManager::AttachTo(engine::Engine& engine) {
  DetachFromEngine();
  _saveTiming = SaveTiming::EachFrame;
  // After the frame's updates and layout: at most one write a frame, of the frame's last state.
  auto write = [] { (void)WriteDueProgress(); };
  Attached() = {&engine, engine.AddPhaseHandler(engine::FramePhase::LateUpdate, std::move(write), 1000)};
  Store().WriteInBackground(true);
}

void DataManager::DetachFromEngine() {
  Attachment& attached = Attached();
  if (attached.engine && engine::Engine::Current() == attached.engine) attached.engine->RemoveHandler(attached.handler);
  attached = {};
  if (_saveTiming == SaveTiming::EachFrame) _saveTiming = SaveTiming::AtOnce;
  Store().WriteInBackground(false);
}

}  // namespace vantor::util
