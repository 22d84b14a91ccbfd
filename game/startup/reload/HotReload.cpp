/*
 * Connects the folder watcher to a rebuild and a reload through hooks. A repeating timer calls
 * CheckNow(), which polls the watcher and, on a change, has Rebuild() run the rebuild hook; the
 * result either shows errors or hides them and asks for a reload. ReloadAtCurrentRecord() has the
 * shape of the reload hook, and its refusal while a chapter loads is what the retry at later polls
 * is for.
 */
#include "game/startup/reload/HotReload.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/DataManager.h"
#include "game/startup/AppMain.h"
#include "game/startup/ChapterLoader.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/ui/shell/GameUIComponent.h"

namespace vantor::reload {

namespace eui = engine::ui;
using vantor::util::DataManager;

// ---- the overlay ----------------------------------------------------------------------------

ReloadErrorOverlay::ReloadErrorOverlay(engine::Node& parent) {
  engine::Node& panel = parent.CreateChild("Content Errors");
  // Both anchors lie on the parent's top edge and so does the pivot: the panel spans the full
  // width and hangs 720 units down.
  panel.Transform().SetAnchors({0, 1}, {1, 1});
  panel.Transform().SetPivot({0.5f, 1});
  panel.Transform().SetSizeDelta({0, 720});
  panel.AddComponent<eui::Image>().SetColor({120, 16, 24, 230});
  panel.GetComponent<eui::Image>()->SetRaycastTarget(false);
  engine::Node& text = panel.CreateChild("Text");
  text.Transform().SetStretch();
  text.Transform().SetSizeDelta({-60, -60});
  eui::AddLabel(text, 28, {255, 255, 255, 255}, engine::text::TextAlignment::UpperLeft);
  panel.SetActive(false);
  panel_ = panel.GetHandle();
}

void ReloadErrorOverlay::Show(const std::string& messages) {
  engine::Node* panel = panel_.Get();
  if (!panel) return;
  // The newest findings first would hide the cause; the first lines are the ones that matter.
  std::string shown = "The tables were not reloaded:\n";
  size_t lines = 0;
  // Copies at most 14 lines, each with its newline. For "a\nb" it adds "a\n", finds no further
  // newline, adds "b" and stops.
  for (size_t start = 0; start < messages.size() && lines < 14; ++lines) {
    const size_t end = messages.find('\n', start);
    shown += messages.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  panel->Find("Text")->GetComponent<eui::Text>()->SetText(shown);
  panel->SetActive(true);
  panel->SetAsLastSibling();
}

void ReloadErrorOverlay::Hide() {
  if (engine::Node* panel = panel_.Get()) panel->SetActive(false);
}

bool ReloadErrorOverlay::IsShowing() const {
  const engine::Node* panel = panel_.Get();
  return panel && panel->ActiveSelf();
}

std::string ReloadErrorOverlay::ShownText() {
  engine::Node* panel = panel_.Get();
  return panel ? panel->Find("Text")->GetComponent<eui::Text>()->GetText() : std::string();
}

// ---- the reload -----------------------------------------------------------------------------

HotReload::HotReload(std::filesystem::path sources, std::filesystem::path streamingAssets, Hooks hooks)
    : watcher_(std::move(sources)), streamingAssets_(std::move(streamingAssets)), hooks_(std::move(hooks)) {}

// The timer's callback captures this, so it must not outlive the object.
HotReload::~HotReload() { engine::CancelInvoke(this); }

void HotReload::Start(double seconds) {
  period_ = seconds;
  Schedule();
}

// Each call arms a single check, and the next is armed only after that check has returned, so a
// slow rebuild cannot pile up checks.
void HotReload::Schedule() {
  engine::Invoke(
      this,
      [this] {
        CheckNow();
        Schedule();
      },
      period_);
}

bool HotReload::CheckNow() {
  if (!watcher_.Poll()) {
    // A refused reload is tried again at each poll without a change until the hook accepts it. The
    // answer is still false, as nothing was rebuilt.
    if (pendingReload_ && hooks_.reload) pendingReload_ = !hooks_.reload();
    return false;
  }
  Rebuild();
  return true;
}

void HotReload::Rebuild() {
  // Without a rebuild hook the default result has ok false, so it takes the error path.
  const RebuildResult result = hooks_.rebuild ? hooks_.rebuild(watcher_.Folder(), streamingAssets_) : RebuildResult{};
  if (!result.ok) {
    engine::Log::Warning("The tables of ", watcher_.Folder().string(), " have errors; the game keeps its tables");
    if (hooks_.showErrors) hooks_.showErrors(result.messages);
    return;
  }
  if (hooks_.hideErrors) hooks_.hideErrors();
  pendingReload_ = hooks_.reload && !hooks_.reload();
}

bool ReloadAtCurrentRecord(AppMain& app) {
  if (app.Loader().IsLoading()) return false;
  // Read before the chat is stopped and the tables are cleared; the load's callback gets its own
  // copy.
  const int id = DataManager::Id();
  if (auto* game = app.Game(); game && game->chatUIComponent) {
    game->chatUIComponent->StopChat();
    game->SaveOnLeave();  // the chat list as it is shown, and the progress, as leaving saves them
  }
  // Every table is read again; the chapter then restarts at the record the player was at.
  Table::ClearAll();
  AppMain* root = &app;
  // The callback keeps a plain pointer, so the app must outlive the load. A missing chapter is
  // only logged: the function's true means that the reload was started.
  DataBaseManager::Ins().CommDBLoad([root, id] {
    if (!root->ResetChatDataPoc(id)) engine::Log::Warning("The reloaded story has no chapter for ", id);
  });
  engine::Log::Info("The tables were reloaded; the chat restarts at ", id);
  return true;
}

}  // namespace vantor::reload
