/*
 * Assembles the playable story on one canvas and runs it until the engine quits or the frame limit
 * is reached. Services that outlast the screen (boot, canvas, atlases, fonts, chat, loader) are
 * created first; the view, panel and handlers live in an inner block and go before them. The
 * loader opens the chapter and fills the chat through the InitChatUI hook, so the hooks are set
 * before DoChapterLoad. Platform events then drive the back key, pausing and saving. At the end
 * the handlers and shared pointers are released before the objects behind them disappear.
 */
#include "game/localisation/FontManager.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/startup/ChapterLoader.h"
#include "game/story/ChatCellTemplates.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatView.h"
#include "game/story/StoryBoot.h"
#include "game/story/StoryEndingPanel.h"
#include "game/story/StoryGame.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/TableLoad.h"
#include "game/ui/GameUIComponent.h"
#include "game/ui/NotificationBanner.h"
#include "game/ui/NotificationBannerTemplate.h"
#include "game/ui/PopupMessageUtility.h"
#include "game/plugins/PluginManager.h"
#include "game/ui/store/StoreUIComponent.h"

#include <iostream>

#include "engine/audio/AudioManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace vantor::ui {

namespace {

// The picture the video overlay plays its clip into: over the overlay's frame, hidden until a
// clip starts.
engine::ui::RawImage* BuildVideoPicture(engine::Node& overlays) {
  // Without this frame the function gives null, which is passed on to SetRawImage as it is.
  engine::Node* frame = overlays.Find("Video/Frame");
  if (!frame) return nullptr;
  engine::Node& picture = frame->CreateChild("VideoPicture");
  picture.Transform().SetStretch();
  auto& raw = picture.AddComponent<engine::ui::RawImage>();
  picture.SetActive(false);
  return &raw;
}

}  // namespace

using vantor::util::DataManager;

int RunStoryGame(engine::Engine& engine, uint64_t maxFrames) {
  // Declared first and therefore destroyed last: its destructor clears the settings that the
  // progress state uses, after the screen and the chat are gone.
  StoryBoot boot;
  if (!boot.Boot(engine, "", std::cerr)) return 1;
  media::SoundManager::Init(nullptr);

  engine::tween::TweenManager tweens(engine);
  engine::ui::Canvas canvas(engine);
  canvas.SetClearColor({20, 22, 30, 255});
  canvas.Root().SetTag("MainCanvas");
  Manager::SpriteAtlas atlases;
  atlases.Load();
  // Holds the atlases by reference. The view, the panel, the store and the banner all receive this
  // look-up, and the atlases are declared before the inner block so that they outlive them.
  auto sprite = [&atlases](const std::string& name) { return atlases.GetSprite(name); };
  Manager::FontManager fonts;
  fonts.AddSceneRoot(canvas.Root());
  // The chat cell templates, loaded once for every chat view of the run.
  const std::unique_ptr<TemplateManager> templates = MakeChatCellTemplates(ChatCellStyle{}, engine.GetPlatform().Renderer());
  GameUIComponent game;
  ChatUIComponent chat;
  ChapterLoader loader;
  int exitStatus = 0;
  {
    // The block's end destroys the view and the panel while the chat and the canvas they refer to
    // still exist.
    ChatView view(canvas.Root(), chat);
    view.SetSpriteLookup(sprite);
    view.SetFontManager(&fonts);
    StoryEndingPanel panel(canvas.Root(), chat);
    panel.SetSpriteLookup(sprite);
    chat.animationPopoverUIComponent.SetRawImage(BuildVideoPicture(view.Overlays()));
    // Popup messages above the chat; the store above them (its shortage message is closed
    // before it opens).
    engine::Node& popUpRoot = canvas.Root().CreateChild("PopUpRoot");
    popUpRoot.Transform().SetStretch();
    popUpRoot.SetTag(vantor::UIExtension::PopupMessageUtility::kPopUpRootTag);
    auto& popups = canvas.Root().CreateChild("PopupMessageUtility")
                       .AddComponent<vantor::UIExtension::PopupMessageUtility>();
    popups.SetPopUpRoot(popUpRoot);
    auto& store = vantor::ui::StoreUIComponent::Build(canvas.Root(), vantor::ui::ScreenContext{engine, sprite, &fonts});
    // The banner draws above the chat and its panels; the queue is the boot's.
    engine::Node& bannerNode = canvas.Root().AddChild(vantor::util::BuildNotificationBanner());
    auto* banner = bannerNode.GetComponent<vantor::util::NotificationBanner>();
    banner->SetSpriteLookup(sprite);
    banner->Initialize();
    // The queue belongs to the boot and outlives the banner, so this pointer has to be taken back
    // before the canvas goes.
    if (auto* queue = vantor::util::NotificationUtility::Ins()) queue->SetView(banner);
    // Texts were built in the authoring font; switch them to the language's own.
    fonts.ChangeAllFonts();
    game.chatUIComponent = &chat;
    // One panel fills all three roles; the scene type passed to Show, or the call to
    // MoveToDeathScene, tells it which one is meant.
    game.endUIComponent = &panel;
    game.dream2UIComponent = &panel;
    game.deathSceneMove = &panel;

    auto reset = [&loader](int id) { loader.ResetChatDataPoc(id); };
    chat.SetResetChatDataPoc(reset);
    // Restores the screen for the current chat id. The saved list is put in place before the
    // scroll area is resized and before processing starts, so both work on the restored
    // conversation.
    auto initChat = [&chat] {
      chat.Initialize();
      chat.SaveChatDataList() = DataManager::LoadChatData();
      chat.ResizeScrollRect(true);
      chat.SetBackGroundImg(DataBaseManager::Ins().GetBgImage(DataManager::Id()));
      const std::string music = DataManager::GetBackgroundMusicHistory();
      // An empty history means no track was playing, and nothing is started.
      if (!music.empty()) {
        media::SoundManager::Music_Play(music);
        DataManager::SetBackgroundMusicHistory(music);
      }
      chat.StartProcessChatData(false);
    };
    loader.InitChatUI = initChat;

    auto save = [&chat] {
      // Does nothing while saving is disabled. It passes the live chat list, so what is written is
      // the conversation as it stands at that moment.
      if (DataManager::enableSaveGameData()) (void)DataManager::TryToSaveUserGameData(&chat.SaveChatDataList());
    };
    store.Initialize(game);
    // The advertisements and the offerwall draw above everything.
    engine::Node& platformRoot = canvas.Root().CreateChild("PlatformOverlay");
    platformRoot.Transform().SetStretch();
    auto& plugins = vantor::plugin::PluginManager::Get();
    plugins.Init();
    plugins.SetOverlayRoot(platformRoot, sprite);
    // The back key goes to an advertisement first, then the current popup message, the store
    // and the banner.
    auto onBack = [&popups, &store, &plugins] {
      // Each handler answers whether it used the key, and the first that did ends the chain, so
      // one press closes one thing. With a popup message above an open store, the first press
      // closes the message and the next one reaches the store.
      if (plugins.OnEscClick()) return;
      if (popups.Close()) return;
      if (store.OnEscClick()) return;
      auto* queue = vantor::util::NotificationUtility::Ins();
      if (queue && queue->IsRunning()) queue->Close();
    };
    auto onEvent = [&chat, &save, &onBack](const engine::PlatformEvent& event) {
      switch (event.type) {
        case engine::PlatformEventType::Back: onBack(); break;
        case engine::PlatformEventType::Quit: save(); break;
        case engine::PlatformEventType::FocusLost:
          // The chat is told to pause before the save, so the save follows whatever the chat does
          // on leaving. FocusGained is the counterpart.
          chat.OnComponentDisappears();
          save();
          break;
        case engine::PlatformEventType::FocusGained: chat.OnComponentAppears(); break;
        default: break;
      }
    };
    // The handler refers to locals of this block, which is why it is removed below before they are
    // destroyed.
    const auto listener = engine.AddEventListener(onEvent);

    // On failure the frame loop and the final save are skipped, but the clean-up below still runs.
    if (!loader.DoChapterLoad()) {
      std::cerr << "the chapter of chat id " << DataManager::Id() << " has no tables\n";
      exitStatus = 1;
    } else {
      if (maxFrames == 0) {
        engine.Run();
      } else {
        // A bounded run (headless): frames spent waiting for a table file do not count.
        for (uint64_t frames = 0; frames < maxFrames && !engine.QuitRequested();) {
          const TableLoad* load = DataBaseManager::Ins().GetTableLoad();
          if (load && load->IsWorking()) {
            StoryBoot::WaitForReads();
          } else {
            ++frames;
          }
          engine.RunFrame();
        }
      }
      // Covers a bounded run too, which can end without a Quit event.
      save();
    }
    // From here on nothing outside may reach into the block: first the events, then the banner,
    // the chat's processing, the video picture and the scene pointers.
    engine.RemoveHandler(listener);
    if (auto* queue = vantor::util::NotificationUtility::Ins()) queue->SetView(nullptr);
    chat.StopChat();
    chat.animationPopoverUIComponent.SetRawImage(nullptr);
    game.endUIComponent = nullptr;
    game.dream2UIComponent = nullptr;
    game.deathSceneMove = nullptr;
    plugins.Shutdown();
  }
  // Comes after the block, so the chat screen has gone before the audio does.
  engine::audio::AudioManager::Destroy();
  return exitStatus;
}

}  // namespace vantor::ui
