#include "game/startup/AppMain.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <limits>
#include <stdexcept>
#include <thread>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessClock.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/PicturePrefetch.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/config/Define.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/Languages.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/media/GlobalSoundComponent.h"
#include "game/media/ReadAloud.h"
#include "game/plugins/PluginManager.h"
#include "game/plugins/Util.h"
#include "game/progress/DataManager.h"
#include "game/progress/ProgressEvents.h"
#include "game/scene/Scene.h"
#include "game/scene/TransitionComponent.h"
#include "game/scene/title/LoadingUIComponent.h"
#include "game/startup/AccessibilityWiring.h"
#include "game/startup/ChapterLoader.h"
#include "game/startup/ChatComfortLink.h"
#include "game/startup/KeyboardRouter.h"
#include "game/startup/Core.h"
#include "game/localisation/LanguageName.h"
#include "game/story/ChatCellTemplates.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/TemplateManager.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/TableLoad.h"
#include "game/ui/collections/CollectionScreens.h"
#include "game/ui/notifications/NotificationBanner.h"
#include "game/ui/playhistory/PlayHistoryUIComponent.h"
#include "game/ui/notifications/NotificationBannerTemplate.h"
#include "game/ui/notifications/NotificationUtility.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/scenes/CreditUIComponent.h"
#include "game/ui/scenes/DeathUIComponent.h"
#include "game/ui/scenes/EndUIComponent.h"
#include "game/ui/scenes/EndingCreditUIComponent.h"
#include "game/ui/scenes/PrologueUIComponent.h"
#include "game/ui/shell/GameUIComponent.h"
#include "game/ui/settings/SettingUIComponent.h"
#include "game/ui/shell/ShellPlaceholders.h"
#include "game/ui/gamelink/GameLinkWindow.h"
#include "game/ui/store/StoreButton.h"
#include "game/ui/store/StoreUIComponent.h"
#include "game/ui/timeline/TimelineScreens.h"
#include "game/ui/timeline/TimelineUIComponent2.h"
#include "game/ui/timeline/TimelineUIComponent3.h"

using vantor::global::Define;
using vantor::util::DataManager;

namespace {

AppMain* g_instance = nullptr;

// Step 3: on Thai and Arabic devices, making the local calendar once makes later date formatting
// use it (the Buddhist and the Umm al-Qura calendar); elsewhere nothing is made.
void CalendarFix(const std::string& deviceLanguage) {
  const std::string code = deviceLanguage.substr(0, 2);
  const char* locale = code == "th" ? "th_TH@calendar=buddhist" : code == "ar" ? "ar_SA@calendar=islamic-umalqura" : nullptr;
  if (!locale) return;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::Locale(locale), status));
  if (U_FAILURE(status)) engine::Log::Warning("The ", locale, " calendar could not be made");
}

}  // namespace

AppMain* AppMain::Ins() { return g_instance; }

void AppMain::PrefetchTitlePicture() {
  // The sprite "Images/title_01" is the file title_01.png of the atlas folder Atlas/Images.
  engine::PrefetchPicture(engine::ContentPath(std::string("Atlas/") + vantor::ui::Title::LoadingUIComponent::kTitlePicture + ".png"));
}

AppMain::AppMain(engine::Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), previous_(g_instance) {
  g_instance = this;
  stepStart_ = std::chrono::steady_clock::now();
  stepCpuStart_ = engine::ThreadCpuMilliseconds();
  Core::Init();
  Step("core services");
  DataManager::InitDefualtStoreSetting();
  DataManager::InitPlayerData();
  Step("save check and repair");
  CalendarFix(engine_.GetPlatform().Device().language);
  Step("calendar");
  if (options_.mode == Mode::Screens) OpenLanguageFontsAhead();
  comfort_ = std::make_unique<vantor::util::AccessibilityWiring>(engine_);

  notifications_ = std::make_unique<vantor::util::NotificationUtility>();
  transition_ = std::make_unique<vantor::util::TransitionComponent>(engine_);
  atlases_ = std::make_unique<Manager::SpriteAtlas>();
  fonts_ = std::make_unique<Manager::FontManager>();
  scene_ = std::make_unique<Manager::Scene>();
  ChapterLoader::Hooks loaderHooks;
  loaderHooks.stopChat = [this] {
    if (game_ && game_->chatUIComponent) game_->chatUIComponent->StopChat();
  };
  loaderHooks.onLoaded = [this] { OnChapterLoaded(); };
  loaderHooks.onFailed = [this](const std::string& reason) { OnChapterFailed(reason); };
  loader_ = std::make_unique<ChapterLoader>(std::move(loaderHooks));
  // The banner hears of unlocks and stat changes as the progress makes them.
  vantor::util::ConnectProgressNotifications();

  auto onEvent = [this](const engine::PlatformEvent& event) { OnPlatformEvent(event); };
  handlers_.push_back(engine_.AddEventListener(std::move(onEvent)));
  if (options_.mode == Mode::Screens) BuildScreens();
}

AppMain::~AppMain() {
  comfort_.reset();  // before the core services it listens to
  engine::CancelInvoke(this);
  StopAllRoutines();
  for (auto id : handlers_) engine_.RemoveHandler(id);
  DataManager::DetachFromEngine();
  DataManager::SetChatListSource(nullptr);
  DataManager::SetSaveFailureListener(nullptr);
  vantor::util::ProgressEvents::SetListener({});
  DataManager::Options().SetVolumeListeners(nullptr, nullptr);
  if (notifications_) notifications_->SetView(nullptr);
  if (game_ && game_->chatUIComponent) {
    game_->chatUIComponent->StopChat();
    game_->chatUIComponent->RemoveObserver(readAloud_.get());
  }
  readAloud_.reset();
  if (game_) {
    game_->endUIComponent = nullptr;
    game_->dream2UIComponent = nullptr;
    game_->deathSceneMove = nullptr;
  }
  scenes_ = {};
  vantor::plugin::PluginManager::Get().Shutdown();
  chatComfort_.reset();
  canvas_.reset();
  templates_.reset();
  tweens_.reset();
  if (languageOverridden_) Manager::StringTable::SetLanguageSource([] { return DataManager::LanguageSetting(); });
  // The audio manager made at boot step 5 listens to the engine's frames: it goes with the root.
  engine::audio::AudioManager::Destroy();
  Core::Shutdown();
  if (g_instance == this) g_instance = previous_;
}

void AppMain::Step(const char* name) {
  const auto now = std::chrono::steady_clock::now();
  double ms = std::chrono::duration<double, std::milli>(now - stepStart_).count() - graceMilliseconds_;
  graceMilliseconds_ = 0;
  const double cpu = engine::ThreadCpuMilliseconds();
  bootSteps_.push_back({name, ms < 0 ? 0 : ms, cpu - stepCpuStart_});
  stepStart_ = now;
  stepCpuStart_ = cpu;
}

// ---- the screens, made before the boot needs them ------------------------------------------

void AppMain::BuildScreens() {
  tweens_ = std::make_unique<engine::tween::TweenManager>(engine_);
  canvas_ = std::make_unique<engine::ui::Canvas>(engine_);
  canvas_->SetClearColor({20, 22, 30, 255});
  engine::Node& root = canvas_->Root();
  root.SetTag("MainCanvas");
  fonts_->AddSceneRoot(root);
  title_ = &vantor::ui::Title::LoadingUIComponent::Build(root);
  title_->onTap = [this] { OnTitleTap(); };
  title_->GetNode().SetActive(true);
}

void AppMain::BuildGameScreen() {
  engine::Node& root = canvas_->Root();
  // The chat's cell templates, of the look the player's comfort options ask for.
  chatComfort_ = std::make_unique<ChatComfortLink>(Core::System().Accessibility, engine_.GetPlatform().Renderer(), templates_);
  vantor::ui::ScreenContext context{engine_, [this](const std::string& name) { return GetSprite(name); }, fonts_.get()};
  context.prefetchPicture = [this](const std::string& name) { PrefetchPicture(name); };
  game_ = &vantor::ui::GameUIComponent::Build(root, context);
  game_->GetNode().SetSiblingIndex(0);  // under the title
  auto* chat = game_->chatUIComponent;
  chatComfort_->Attach(chat, game_->chatView());
  // Each record's changes reach the disk with the position and the chat list that follow it,
  // at most once a frame and off the main thread.
  DataManager::SetChatListSource(&chat->SaveChatDataList());
  // A write the disk refuses is kept in memory and tried again; the player hears of it once.
  DataManager::SetSaveFailureListener([this](const std::string& reason) {
    engine::Log::Warning("Progress cannot be saved: ", reason);
    ShowMessage(Define::SAVE_FAILED_TXT);
  });
  DataManager::AttachTo(engine_);
  comfort_->SetChat(chat);
  readAloud_ = std::make_unique<vantor::media::ReadAloud>(engine_, Core::System().Accessibility);
  chat->AddObserver(readAloud_.get());
  WireStoryScenes(context);

  vantor::ui::InstallCollectionScreens(*game_, context);
  auto& store = vantor::ui::StoreUIComponent::Build(game_->PanelRoot(), context);
  game_->AddPanel(store, false);
  // The route map is a page of the timeline, closed by its back button or the back key.
  auto& routeMap = vantor::ui::TimelineUIComponent3::Build(game_->PanelRoot(), context);
  game_->AddPanel(routeMap, true);
  // The Timeline tab, its checkpoint list and route panel; its "Route Map" button opens the page.
  vantor::ui::TimelineWiring timelineWiring;
  timelineWiring.openRouteMap = [&routeMap] { routeMap.Show(); };
  timelineWiring.restartAtCheckpoint = [this](int checkpointId) { return RestartAtCheckpoint(checkpointId); };
  vantor::ui::TimelineScreens timeline = vantor::ui::InstallTimelineScreens(*game_, context, std::move(timelineWiring));
  // Its "Story so far" buttons open the play history.
  BuildPlayHistory(context);
  if (timeline.timeline) timeline.timeline->openPlayHistory = [this](int chapter) { OpenPlayHistory(chapter); };
  settings_ = &vantor::ui::SettingUIComponent::Build(game_->PanelRoot(), context);
  settings_->returnToTitle = [this] { scene_->MoveToTitleSceneForChangeLanguage(); };
  settings_->openCredits = [this] {
    if (scenes_.credit) scenes_.credit->OnVisibilityChanged(true);
  };
  game_->AddPanel(*settings_, false);
  gameLink_ = &GameLinkWindow::Build(game_->PanelRoot(), context);
  game_->AddPanel(*gameLink_, false);

  vantor::ui::GameUIComponent::Services services;
  services.openStore = [handle = engine::ComponentHandle<vantor::ui::StoreUIComponent>(&store)] {
    if (auto* s = handle.Get()) s->Show();
  };
  services.showBannerSpace = [] { Utility::Util::ShowBannerSpace(); };
  services.openSettings = [this] {
    if (settings_) settings_->Show();
  };
  services.nextChapterStart = [this] {
    scene_->FadeOutThen([this] {
      if (!NextChapterStart()) scene_->FadeBackIn();
    });
  };
  services.resetChatDataPoc = [this](int id) {
    // A chapter change inside the chat restarts at once; the scenes' restarts fade out first.
    if (scenes_.AnyShowing()) return RestartWithFade(id);
    if (scene_->IsMoving()) return RestartWithFade(id);
    return ResetChatDataPoc(id);
  };
  services.quit = [this] { Quit(); };
  game_->SetServices(std::move(services));
  auto openStore = [this] {
    if (game_->interactable && game_->m_focused) game_->OpenStore();
  };
  auto& storeButton = vantor::ui::StoreButton::Build(game_->StoreButtonSlot(), context);
  storeButton.button->OnClick().AddListener(std::move(openStore));
  game_->m_storeButton = &storeButton;

  // Popups above the screens; the banner above the popups.
  engine::Node& popUpRoot = root.CreateChild("PopUpRoot");
  popUpRoot.Transform().SetStretch();
  popUpRoot.SetTag(vantor::UIExtension::PopupMessageUtility::kPopUpRootTag);
  popups_ = &root.CreateChild("PopupMessageUtility").AddComponent<vantor::UIExtension::PopupMessageUtility>();
  popups_->SetPopUpRoot(popUpRoot);
  engine::Node& bannerNode = root.AddChild(vantor::util::BuildNotificationBanner());
  auto* banner = bannerNode.GetComponent<vantor::util::NotificationBanner>();
  banner->SetSpriteLookup(context.sprites);
  banner->Initialize();
  // The scene's sound player (sounds by file name, for the screens that play them directly).
  root.CreateChild("GlobalSoundComponent").AddComponent<vantor::util::GlobalSoundComponent>();
  // The advertisements and the offerwall draw above everything; the banner space is the game
  // screen's safe area.
  engine::Node& platformRoot = root.CreateChild("PlatformOverlay");
  platformRoot.Transform().SetStretch();
  auto& plugins = vantor::plugin::PluginManager::Get();
  plugins.SetOverlayRoot(platformRoot, context.sprites);
  plugins.SetBannerSpaceHook([this](float bottomPadding) {
    if (game_) game_->UpdateSafeAreaController(bottomPadding);
  });
  notifications_->SetView(banner);
  fonts_->ChangeAllFonts();
  popups_->ChangeFont(*fonts_);
}

// ---- the boot ---------------------------------------------------------------------------------

void AppMain::Start() {
  auto first = [this] {
    notifications_->Initialize();
    Step("notification queue");
    DoLoadAudioController();
  };
  engine::Invoke(this, std::move(first), 0);
}

void AppMain::DoLoadAudioController() {
  // One frame later, as the title must have drawn its first frame before the audio blocks.
  auto load = [this] {
    // Autoplay hears nothing: it plays without an audio manager (every sound call is then ignored).
    if (options_.mode == Mode::Model) {
      DoOnCallBackLoadAudioComplete();
      return;
    }
    vantor::media::SoundManager::Init([this] { DoOnCallBackLoadAudioComplete(); });
  };
  engine::Invoke(this, std::move(load), 0);
}

void AppMain::DoOnCallBackLoadAudioComplete() {
  Step("audio manager");
  ApplyLanguage();
  Step("language");
  ApplyVolumes();
  Step("volumes");
  DoInit();
}

void AppMain::ApplyLanguage() {
  DataManager::InitLanguageSetting();
  int chosen = 0;
  if (!options_.language.empty() && vantor::ParseLanguageName(options_.language, chosen)) {
    const auto fixed = static_cast<vantor::data::Languages>(chosen);
    Manager::StringTable::SetLanguageSource([fixed] { return fixed; });
    languageOverridden_ = true;
  } else {
    Manager::StringTable::SetLanguageSource([] { return DataManager::LanguageSetting(); });
  }
}

void AppMain::OpenLanguageFontsAhead() {
  auto language = DataManager::LanguageSetting();
  int chosen = 0;
  if (!options_.language.empty() && vantor::ParseLanguageName(options_.language, chosen)) {
    language = static_cast<vantor::data::Languages>(chosen);
  }
  // No language chosen yet: the device's is found later; most languages use the default font.
  const std::string font = language == vantor::data::Languages::NONE ? Manager::FontManager::kDefaultFontName
                                                                    : Manager::FontManager::FontNameOf(language);
  engine::text::TextSystem::Instance().OpenFontsAhead({font});
}

void AppMain::ApplyVolumes() {
  using vantor::media::SoundManager;
  SoundManager::Music_Volume(DataManager::BackgroundMusicVolume());
  SoundManager::EFM_Volume(DataManager::EffectSoundVolume());
  // Every later change of the options reaches the mixer at once.
  DataManager::Options().SetVolumeListeners([](float v) { SoundManager::Music_Volume(v); },
                                            [](float v) { SoundManager::EFM_Volume(v); });
}

void AppMain::DoInit() {
  if (options_.mode == Mode::Screens) {
    if (title_) title_->Initialize();
    fonts_->ChangeAllFonts();
  }
  DataBaseManager::Ins().Init();
  if (options_.mode == Mode::Screens) {
    atlases_->Load();
    title_->SetTitlePicture(GetSprite(vantor::ui::Title::LoadingUIComponent::kTitlePicture));
  }
  vantor::plugin::PluginManager::Get().Init();  // the platform adapters
  Step("scene, fonts, atlases and adapters");
  auto tablesIn = [this] { DoOnCallBackCommonDBLoad(); };
  try {
    DataBaseManager::Ins().CommDBLoad(std::move(tablesIn));
  } catch (const std::exception& error) {
    bootError_ = std::string("the common tables could not be read: ") + error.what();
    engine::Log::Error(bootError_);
  }
}

void AppMain::DoOnCallBackCommonDBLoad() {
  // The loader waits on purpose after its last read; that wait is not start-up work.
  if (const TableLoad* load = DataBaseManager::Ins().GetTableLoad()) graceMilliseconds_ = load->GraceWallSeconds() * 1000.0;
  graceTotalMilliseconds_ += graceMilliseconds_;
  Step("common tables");
  _CoreSystem& core = Core::System();
  if (auto status = core.Setting.Init(); !status.Ok()) engine::Log::Warning("Settings: ", status.ErrorMessage());
  core.OptionSetting.Init();
  core.OpitonSettingWithPlaying.Init();
  Step("settings");
  if (options_.mode == Mode::Screens) {
    BuildGameScreen();
    scene_->Init(canvas_->Root());
    Manager::Scene::Hooks hooks;
    hooks.nextChapterStart = [this] {
      if (!NextChapterStart()) scene_->FadeBackIn();
    };
    hooks.setCompleteAndReStart = [this] { SetCompleteAndReStart(); };
    hooks.changeAllFonts = [this] { fonts_->ChangeAllFonts(); };
    hooks.readyBanner = [] { vantor::plugin::PluginManager::Get().ReadyBanner(); };
    hooks.entered = [this](bool fromTitle) {
      if (fromTitle && !DataManager::GetNoticeForceCloseCheckDAY()) {
        if (game_->chatUIComponent) game_->chatUIComponent->OnComponentDisappears();
        auto* message = popups_->CreateMessage(vantor::UIExtension::PopupMessageUtility::MessageType::Notice);
        if (message) {
          const engine::ComponentHandle<vantor::UIExtension::PopupMessage> handle(message);
          // Seen however it is closed: by its button, the back key or a tap outside.
          message->SetupElement(Manager::StringTable().Lang(Define::NOTICE_TXT).content,
                                Manager::StringTable().Lang(Define::BTN_TXT_OK).content,
                                [handle] {
                                  if (auto* m = handle.Get()) m->Dispose();
                                },
                                [this] {
                                  DataManager::SetNoticeForceCloseCheckDAY();
                                  // The maker's other games, when the content server lists them.
                                  if (gameLink_) gameLink_->ShowWhenListed();
                                });
        }
      }
      if (pendingMessage_ >= 0) {
        const int text = pendingMessage_;
        pendingMessage_ = -1;
        ShowMessage(text);
      }
    };
    scene_->SetHooks(std::move(hooks));
  }
  Step("cell templates and screens");
  DataManager::LoadGameDataFromAutoSavedGameData();
  Step("saved position");
  titleReady_ = true;
  if (title_) title_->OnInitializeComplete();
  Step("title ready");
  // The start-up figure runs to the end of the drawing of the first frame that shows the ready
  // title (the last draw handler of that frame); without a canvas, or while drawing is held, to
  // this moment.
  if (options_.mode == Mode::Screens && !engine_.DrawingHeld()) {
    auto drawn = [this] {
      engine_.RemoveHandler(titleDrawHandler_);  // once
      TakeTitleFigures();
    };
    titleDrawHandler_ = engine_.AddPhaseHandler(engine::FramePhase::Draw, std::move(drawn), std::numeric_limits<int>::max());
    handlers_.push_back(titleDrawHandler_);
  } else {
    TakeTitleFigures();
  }
  if (options_.mode == Mode::Screens) TellRepair();
  if (onTitleReady) onTitleReady();
}

void AppMain::TakeTitleFigures() {
  millisecondsToTitle_ = engine::MillisecondsSinceProcessStart() - graceTotalMilliseconds_;
  cpuMillisecondsToTitle_ = engine::ProcessCpuMilliseconds();
  if (onTitleDrawn) onTitleDrawn();
}

void AppMain::TellRepair() {
  if (!DataManager::SaveDataBrokenAlarm() && DataManager::SaveDataRepair().Empty()) return;
  const auto& report = DataManager::SaveDataRepair();
  engine::Log::Warning("Save repair: ", report.Text());
  if (report.lostProgress) {
    ShowMessage(Define::SAVE_LOST_TXT);
  } else if (report.restoredGenerations > 0 || DataManager::SaveDataBrokenAlarm()) {
    ShowMessage(Define::SAVE_RESTORED_TXT);
  }
}

void AppMain::ShowMessage(int languageString) {
  entryMessage_ = Manager::StringTable().Lang(languageString).content;
  if (!popups_) {
    engine::Log::Info(entryMessage_);
    return;
  }
  auto* message = popups_->CreateMessage(vantor::UIExtension::PopupMessageUtility::MessageType::OneButton);
  if (!message) return;
  const engine::ComponentHandle<vantor::UIExtension::PopupMessage> handle(message);
  message->SetupElement(entryMessage_, Manager::StringTable().Lang(Define::BTN_TXT_OK).content,
                        [handle] {
                          if (auto* m = handle.Get()) m->Dispose();
                        },
                        {});
}

// ---- entering the game and restarting ------------------------------------------------------

void AppMain::OnTitleTap() {
  using vantor::media::SoundManager;
  SoundManager::Music_Stop(1);
  SoundManager::EFM_Play(std::string(Define::INTRO_CLICK_EFM));
  // A saved position whose chapter this build lacks falls back before anything fades.
  const int chapter = DataManager::Chapter();
  if (!ChapterLoader::ChapterExists(chapter)) {
    const int nearest = ChapterLoader::NearestAvailableChapter(chapter);
    engine::Log::Warning("The saved chat id ", DataManager::Id(), " names chapter ", chapter,
                         ", which this build lacks; the story continues in chapter ", nearest);
    if (nearest == 0) {
      ShowMessage(Define::CHAPTER_LOAD_FAILED_TXT);
      title_->OnInitializeComplete();
      return;
    }
    DataManager::SetId(static_cast<int>(Define::FirstChatIdOf(nearest)));
    pendingMessage_ = Define::POSITION_FALLBACK_TXT;
  }
  scene_->BeginMoveTitleSceneToGameScene();
}

bool AppMain::NextChapterStart() { return LoadChapter(); }

bool AppMain::LoadChapter() {
  if (!loader_->DoChapterLoad()) return false;
  if (options_.mode == Mode::Screens) engine::StartRoutine(this, PrefetchChatBackground());
  return true;
}

engine::Routine AppMain::PrefetchChatBackground() {
  // The chapter's records arrive a second before the game screen shows them (the table loader's
  // grace wait): their background is decoded meanwhile, not in the game screen's first frame.
  auto known = [this] { return !loader_->IsLoading() || !DataBaseManager::Ins().GetBgImage(DataManager::Id()).empty(); };
  co_await engine::Until{std::move(known)};
  const std::string background = DataBaseManager::Ins().GetBgImage(DataManager::Id());
  if (!background.empty()) PrefetchPicture(background);
}

void AppMain::PrefetchPicture(const std::string& name) {
  // A run that holds its drawing (a headless script draws only its pictures) draws nothing soon.
  if (!engine_.DrawingHeld()) atlases_->PrefetchPicture(name);
}

void AppMain::BuildPlayHistory(const vantor::ui::ScreenContext& context) {
  using Panel = vantor::ui::PlayHistoryUIComponent;
  playHistory_ = &Panel::Build(game_->PanelRoot(), context);
  // A detail panel: the back key closes it before it leaves the tab it was opened from.
  game_->AddPanel(*playHistory_, true);
  Panel::Hooks hooks;
  hooks.readTables = [this](int chapter, std::function<void(Panel::TablesRead)> done) {
    auto answer = [done = std::move(done)](ChapterLoader::VisitResult result) {
      switch (result) {
        case ChapterLoader::VisitResult::Loaded: done(Panel::TablesRead::Ready); break;
        case ChapterLoader::VisitResult::NoTables: done(Panel::TablesRead::NoTables); break;
        case ChapterLoader::VisitResult::Superseded: done(Panel::TablesRead::Superseded); break;
      }
    };
    return loader_->VisitChapter(chapter, std::move(answer));
  };
  hooks.tell = [this](int languageString) { ShowMessage(languageString); };
  hooks.entries = [](int chapter) { return DataManager::PlayHistory(chapter); };
  hooks.chapterLoadRuns = [this] { return loader_->IsLoading(); };
  playHistory_->SetHooks(std::move(hooks));
}

void AppMain::OpenPlayHistory(int chapter) {
  if (playHistory_ && game_ && game_->IsShown()) playHistory_->OpenChapter(chapter);
}

bool AppMain::ResetChatDataPoc(int _id) {
  if (loader_->IsLoading()) return false;
  if (!ChapterLoader::ChapterExists(Define::ChapterOf(_id))) {
    engine::Log::Warning("Chat id ", _id, " names a chapter without tables; the story stays where it is");
    return false;
  }
  DataManager::SetId(_id);
  if (game_ && game_->chatUIComponent) game_->chatUIComponent->StopChat();
  return LoadChapter();
}

bool AppMain::RestartWithFade(int id) {
  if (loader_->IsLoading() || transition_->IsSceneFading()) return false;
  if (!ChapterLoader::ChapterExists(Define::ChapterOf(id))) {
    ShowMessage(Define::CHAPTER_LOAD_FAILED_TXT);
    return false;
  }
  // The entry's Initialize closes the story scenes; a restart that does not start leaves them.
  scene_->FadeOutThen([this, id] {
    if (!ResetChatDataPoc(id)) scene_->FadeBackIn();
  });
  return true;
}

void AppMain::OnChapterLoaded() {
  // A position that names no record of the loaded chapter falls back inside it.
  const int id = DataManager::Id();
  const int playable = ChapterLoader::PlayableIdInLoadedChapter(id);
  if (playable != id) {
    engine::Log::Warning("Chat id ", id, " names no record; the story continues at ", playable);
    DataManager::SetId(playable);
    pendingMessage_ = Define::POSITION_FALLBACK_TXT;
  }
  if (options_.mode == Mode::Model) return;
  scene_->InitChatUI();
  scene_->EndMoveTitleSceneToGameScene();
  // The fade still covers the screen: its first drawing (the chapter's picture, the texts of the
  // cells in view) waits for the next frame instead of sharing this one with the entry.
  if (!engine_.DrawingHeld()) {
    engine_.HoldDrawing(true);
    engine::Invoke(this, [this] { engine_.HoldDrawing(false); }, 0);
  }
}

void AppMain::OnChapterFailed(const std::string& reason) {
  engine::Log::Error("The chapter could not be entered: ", reason);
  if (options_.mode == Mode::Model) return;
  pendingMessage_ = Define::CHAPTER_LOAD_FAILED_TXT;
  if (game_ && game_->IsShown()) {
    scene_->FadeBackIn();
    return;
  }
  // Entering from the title: back to a ready title.
  title_->GetNode().SetActive(true);
  title_->OnInitializeComplete();
  scene_->FadeBackIn();
  ShowMessage(pendingMessage_);
  pendingMessage_ = -1;
}

void AppMain::SetCompleteAndReStart() {
  DataManager::LoadGameDataFromAutoSavedGameData();
  if (title_) title_->OnInitializeComplete();
}

engine::SpritePtr AppMain::GetSprite(const std::string& mySpriteName) const { return atlases_->GetSprite(mySpriteName); }

// ---- platform events ------------------------------------------------------------------------

void AppMain::OnPlatformEvent(const engine::PlatformEvent& event) {
  switch (event.type) {
    case engine::PlatformEventType::Key:
      vantor::input::RouteKey(*this, event);
      break;
    case engine::PlatformEventType::Back:
      if (vantor::plugin::PluginManager::Get().OnEscClick()) break;  // an advertisement or the offerwall
      if (gameLink_ && gameLink_->OnEscClick()) break;
      if (game_ && game_->IsShown()) {
        game_->OnEscClick();
      } else if (popups_) {
        popups_->Close();  // the title and the boot: popups only
      }
      break;
    case engine::PlatformEventType::FocusLost:
      if (game_) game_->OnAppFocusLost();
      break;
    case engine::PlatformEventType::Quit:
      if (game_) game_->OnAppQuit();
      break;
    default:
      break;
  }
}

bool AppMain::TableReadsPending() {
  const TableLoad* load = DataBaseManager::Ins().GetTableLoad();
  return load && load->IsWorking();
}

void AppMain::WaitForTableReads() {
  if (TableReadsPending()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void AppMain::Quit() {
  if (game_) game_->OnAppQuit();
  engine_.Quit();
}
