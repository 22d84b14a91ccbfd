#include "game/startup/ChapterLoader.h"

#include <exception>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/TableLoad.h"
#include "game/ui/GameUIComponent.h"

namespace {
ChapterLoader* g_instance = nullptr;
}

ChapterLoader::ChapterLoader() : previous_(g_instance) { g_instance = this; }

ChapterLoader::~ChapterLoader() {
  if (g_instance == this) g_instance = previous_;
}

ChapterLoader* ChapterLoader::Ins() { return g_instance; }

void ChapterLoader::NextChapterStart() { DoChapterLoad(); }

bool ChapterLoader::ResetChatDataPoc(int _id) {
  const int chapter = vantor::global::Define::ChapterOf(_id);
  if (!TableLoad::FindLoader(engine::Format("ChatData{0}", chapter))) {
    engine::Log::Warning("Chat id ", _id, " names chapter ", chapter, ", which has no tables; the story stays where it is");
    return false;
  }
  vantor::util::DataManager::SetId(_id);
  return DoChapterLoad();
}

bool ChapterLoader::DoChapterLoad() {
  // The chat's routines hold records of the tables about to be cleared: they stop first, so a
  // chain still waiting in the old chapter can neither read freed records nor run beside the new one.
  if (auto* game = vantor::ui::GameUIComponent::Get(); game && game->chatUIComponent) game->chatUIComponent->StopChat();
  DataBaseManager& db = DataBaseManager::Ins();
  db.Init();
  db.GetTableLoad()->ClearChatDataTables();
  auto done = [this] { DoOnCallBackChapterLoad(); };
  try {
    db.ChapterDataLoad(vantor::util::DataManager::Chapter(), std::move(done));
  } catch (const std::exception& error) {
    engine::Log::Error("Chapter load failed: ", error.what());
    return false;
  }
  return true;
}

void ChapterLoader::DoOnCallBackChapterLoad() {
  ++completedLoads_;
  if (InitChatUI) InitChatUI();
  if (EndMoveTitleSceneToGameScene) EndMoveTitleSceneToGameScene();
}
