#pragma once
// The application's root: the one owner and wirer of the game's services. It runs the boot in a
// fixed order, each asynchronous step started from the completion of the one before:
//
//   made:        1 core services  2 save check and repair  3 calendar fix
//   first frame: 4 notification queue  5 audio manager (awaited)
//   audio ready: 6 language  7 saved volumes  8 scene manager, title loading, fonts, atlases,
//                platform adapters  9 common tables (awaited)
//   tables in:   10 settings and option settings  11 cell templates and the game screen
//                12 saved position  13 title ready
//
// Then a tap on the title fades into the chapter of the saved position. The window game, the
// scripted player, autoplay (Mode::Model: no canvas, the chat on a model scroller), the tests
// and the benchmarks all build the game through this class.
//
// Ownership: AppMain owns every service it makes (fades, the notification queue, popups, the
// sprite atlases, fonts, the scene manager, the canvas and the screens on it) and destroys them
// before the engine. The stores (PlayerDataSetup) and the resources are made before it by the
// caller and outlive it.
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/resource/Sprite.h"
#include "game/ui/scenes/StoryScenes.h"

class GameLinkWindow;
namespace engine::ui { class Canvas; }
namespace engine::tween { class TweenManager; }
namespace Manager {
class FontManager;
class Scene;
class SpriteAtlas;
}  // namespace Manager
namespace vantor::util {
class AccessibilityWiring;
class NotificationUtility;
class TransitionComponent;
}  // namespace vantor::util
namespace vantor::UIExtension { class PopupMessageUtility; }
namespace vantor::media { class ReadAloud; }
class ChapterLoader;
class TemplateManager;
class ChatComfortLink;

namespace vantor::ui {
struct ScreenContext;
class GameUIComponent;
class PlaceholderPanel;
class PlayHistoryUIComponent;
class SettingUIComponent;
namespace Title {
class LoadingUIComponent;
}
}  // namespace vantor::ui

class AppMain : public engine::RoutineOwner {
 public:
  enum class Mode {
    Screens,  // the title and game screens on a canvas (the game, the scripted player)
    Model,    // tables, progress and settings only: autoplay drives the chat itself
  };
  struct Options {
    Mode mode = Mode::Screens;
    std::string language;  // a language name (KOR, ENG, ...) for the texts instead of the saved one
  };
  struct BootStep {
    std::string name;
    double milliseconds = 0;  // wall time, the table loader's grace wait excluded
    double cpuMilliseconds = 0;  // the main thread's processor time (frames drawn meanwhile included)
  };

  // Steps 1 to 3. The caller has set the content folder and opened the player's stores.
  AppMain(engine::Engine& engine, Options options);
  ~AppMain() override;
  AppMain(const AppMain&) = delete;
  AppMain& operator=(const AppMain&) = delete;

  // The live root; null when there is none.
  static AppMain* Ins();
  // Starts decoding the title's picture on a thread of its own, so that it is ready when the
  // title first draws it (a window run calls it first thing, before the window opens).
  static void PrefetchTitlePicture();

  // Starts the rest of the boot on the next frame.
  void Start();
  bool TitleReady() const { return titleReady_; }
  // The boot could not finish (the common tables did not load); the reason.
  bool BootFailed() const { return !bootError_.empty(); }
  const std::string& BootError() const { return bootError_; }
  const std::vector<BootStep>& BootSteps() const { return bootSteps_; }
  // Wall time from the process start (or the root's creation) to the first drawn frame of the
  // ready title (to the ready title itself when nothing is drawn), grace waits excluded.
  double MillisecondsToTitle() const { return millisecondsToTitle_; }
  // The processor time used by then, every thread counted (grace waits use none).
  double CpuMillisecondsToTitle() const { return cpuMillisecondsToTitle_; }
  // Called once when the title is ready (autoplay starts from there).
  std::function<void()> onTitleReady;
  // Called once when the figures above are taken: the ready title's first frame is drawn.
  std::function<void()> onTitleDrawn;

  // ---- the Parts' operations ----
  Manager::FontManager& FontManager() { return *fonts_; }
  Manager::Scene& SceneManager() { return *scene_; }
  // Restarts the story at _id (another chapter or the same); false, changing nothing, when the
  // id's chapter has no tables or a load runs. Ends with the game screen's fade-in.
  bool ResetChatDataPoc(int _id);
  // Loads the chapter of the current chat id and enters the game screen.
  bool NextChapterStart();
  // Back on the title: reloads the saved progress and makes the title tappable.
  void SetCompleteAndReStart();
  engine::SpritePtr GetSprite(const std::string& mySpriteName) const;

  // The title's tap: checks the saved position and fades into its chapter.
  void OnTitleTap();
  // A restart behind a scene fade (the story scenes and the timeline): fade out, then restart.
  bool RestartWithFade(int id);
  // The one checkpoint restart, for the ending credits and the timeline. It checks the checkpoint
  // and its chapter first (false, with a message, and nothing rewritten, when either is missing
  // or a load or scene move runs); then stops the chat and the music, sets the position to the
  // checkpoint's reset id, resets and sets the stats and events, locks its characters again,
  // disables its archive entries, saves the progress with an empty chat list, turns autosave off
  // until the game screen is entered again, shows an interstitial and restarts behind a fade. A
  // chapter that then fails to load fades back in with a message.
  // A second call while a restart waits for its interstitial does nothing (false). Archive
  // entries disabled later in the abandoned run are cleared first, as its relocks are.
  bool RestartAtCheckpoint(int checkpointId);
  // The timeline cells' restart at the first record of a chapter: checked as above, then the
  // stats and events reset (nothing set back), the chat list emptied, saved, autosave off, and
  // a restart behind a fade without an interstitial.
  bool RestartAtChapterStart(int chapter);
  // The ending credits' restart from the first record of chapter 1: the events and stats are
  // reset and the chat list emptied (in memory and in the save) first. False, changing nothing,
  // when chapter 1 cannot be loaded.
  bool RestartFromBeginning();

  // The play history of a chapter (what the timeline's "Story so far" opens): the loading popup,
  // the chapter's tables, then the panel. Nothing happens before the game screen shows.
  void OpenPlayHistory(int chapter);
  vantor::ui::PlayHistoryUIComponent* PlayHistory() { return playHistory_; }

  // ---- the pieces, for the scripted player and the tests ----
  engine::Engine& GetEngine() { return engine_; }
  engine::ui::Canvas* Canvas() { return canvas_.get(); }
  vantor::ui::GameUIComponent* Game() { return game_; }
  vantor::ui::Title::LoadingUIComponent* TitleScreen() { return title_; }
  const vantor::ui::StoryScenes& StoryScenes() const { return scenes_; }
  ChapterLoader& Loader() { return *loader_; }
  // The message shown after the last entry (a fallback or a failed load), or empty.
  const std::string& LastEntryMessage() const { return entryMessage_; }

  // While a table file is read on its worker thread, gives it a moment instead of spinning frames
  // (headless runs on the manual clock call it between frames).
  static void WaitForTableReads();
  // A table read is under way.
  static bool TableReadsPending();

  // Ends the application as the exit window's Yes does: saves, then quits the frame loop.
  void Quit();

 private:
  // Starts the chapter load of the current chat id and the prefetch of its chat background.
  bool LoadChapter();
  // Once the loading chapter's records are in memory, decodes the background the game screen
  // will open on ahead of its first frame.
  engine::Routine PrefetchChatBackground();
  // Starts decoding the atlases' picture of that name ahead of its first drawing, unless the
  // run holds its drawing (and so would not draw it soon).
  void PrefetchPicture(const std::string& name);
  void Step(const char* name);
  void TakeTitleFigures();
  void DoLoadAudioController();
  void DoOnCallBackLoadAudioComplete();
  void DoInit();
  void DoOnCallBackCommonDBLoad();
  void BuildScreens();
  void BuildGameScreen();
  void ApplyLanguage();
  // Opens the faces of the saved (or chosen) language's font on a worker thread while the boot
  // goes on, so the title's first texts open none inside a frame.
  void OpenLanguageFontsAhead();
  void ApplyVolumes();
  void OnPlatformEvent(const engine::PlatformEvent& event);
  void OnChapterLoaded();
  void OnChapterFailed(const std::string& reason);
  void ShowMessage(int languageString);
  void TellRepair();
  void WireStoryScenes(const vantor::ui::ScreenContext& context);
  void BuildPlayHistory(const vantor::ui::ScreenContext& context);
  // No load, no scene fade, no scene move: a restart may start.
  bool CanRestart() const;
  // The chat's conversation emptied in memory and in the save (a restart must not bring it back).
  void ForgetConversation();
  // The restart's target checked before anything is rewritten: no restart waits or runs, and the
  // chat id names a record of a chapter whose script reads whole (else a message and false).
  bool CheckRestartTarget(int chatId, const char* what);
  // The screen locked, the music stopped and its history cleared.
  void BeginRestart();
  // The chat list emptied, the progress saved, autosave off, then (after the interstitial when
  // offered) the restart behind a fade; a restart that cannot start fades the screen back in.
  void FinishRestart(int id, bool offerInterstitial);

  engine::Engine& engine_;
  Options options_;
  std::unique_ptr<vantor::util::AccessibilityWiring> comfort_;  // reduced motion, reading mode
  std::unique_ptr<vantor::util::NotificationUtility> notifications_;
  std::unique_ptr<vantor::util::TransitionComponent> transition_;
  std::unique_ptr<Manager::SpriteAtlas> atlases_;
  std::unique_ptr<Manager::FontManager> fonts_;
  std::unique_ptr<Manager::Scene> scene_;
  std::unique_ptr<ChapterLoader> loader_;
  std::unique_ptr<engine::tween::TweenManager> tweens_;
  std::unique_ptr<engine::ui::Canvas> canvas_;
  std::unique_ptr<TemplateManager> templates_;
  std::unique_ptr<ChatComfortLink> chatComfort_;  // the chat's look and captions from the comfort options
  std::unique_ptr<vantor::media::ReadAloud> readAloud_;  // listens to the game screen's chat
  vantor::ui::StoryScenes scenes_;  // on the game screen's nodes, which own them
  vantor::UIExtension::PopupMessageUtility* popups_ = nullptr;
  vantor::ui::Title::LoadingUIComponent* title_ = nullptr;
  vantor::ui::GameUIComponent* game_ = nullptr;
  vantor::ui::SettingUIComponent* settings_ = nullptr;
  vantor::ui::PlayHistoryUIComponent* playHistory_ = nullptr;
  GameLinkWindow* gameLink_ = nullptr;  // the cross-promotion window, after the daily notice
  std::vector<engine::Engine::HandlerId> handlers_;
  engine::Engine::HandlerId titleDrawHandler_ = 0;  // takes the start-up figures, then goes
  std::vector<BootStep> bootSteps_;
  std::chrono::steady_clock::time_point stepStart_;
  double stepCpuStart_ = 0;  // the main thread's processor time at stepStart_
  double graceMilliseconds_ = 0;
  double graceTotalMilliseconds_ = 0;
  double millisecondsToTitle_ = 0;
  double cpuMillisecondsToTitle_ = 0;
  std::string bootError_;
  std::string entryMessage_;
  int pendingMessage_ = -1;  // shown once the game screen is visible
  bool titleReady_ = false;
  bool restartPending_ = false;  // a restart waits for its interstitial to close
  bool languageOverridden_ = false;
  AppMain* previous_ = nullptr;
};
