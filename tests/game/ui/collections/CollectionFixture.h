#pragma once
// A game screen's worth of parts for the collection tests: a canvas on the manual clock with a
// screen node, the popup service, a fresh player (stores on a simulated disk), empty tables to
// fill by hand, and a sprite lookup of made-up sprites whose sizes the tests choose.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/ContentFolder.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SaveStore.h"
#include "engine/text/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/progress/OpitonSettingWithPlaying.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/shell/ScreenContext.h"
#include "support/TestEngine.h"

namespace collectiontest {

using vantor::util::DataManager;

class CollectionTest : public ::testing::Test {
 protected:
  CollectionTest() {
    previousContent_ = engine::ContentFolder();
    engine::SetContentFolder(VELM_TEST_DATA_DIR);
    EXPECT_TRUE(engine::text::TextSystem::Instance().LoadManifest(VELM_TEST_DATA_DIR "/Fonts/manifest.json"));
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SaveStore::SetDefaultSettings({"player", disk_});
    prefs_ = std::make_unique<engine::PreferencesStore>("player", disk_);
    DataManager::UseOptionSettings(nullptr, nullptr);
    DataManager::SetDeviceLanguage("en");
    DataManager::InitDefualtStoreSetting();  // a fresh save store on this test's disk
    // What the boot does for the progress: the save files checked, the play-through options read.
    DataManager::InitPlayerData();
    DataManager::PlayingOptions().Init();
    Manager::StringTable::SetLanguageSource([] { return vantor::data::Languages::ENG; });

    screen_ = &canvas_.Root().CreateChild("Screen");
    screen_->Transform().SetStretch();
    engine::Node& popUpRoot = canvas_.Root().CreateChild("PopUp");
    popUpRoot.Transform().SetStretch();
    popUpRoot.SetTag(vantor::UIExtension::PopupMessageUtility::kPopUpRootTag);
    popups_ = &canvas_.Root().CreateChild("PopupService").AddComponent<vantor::UIExtension::PopupMessageUtility>();
  }

  ~CollectionTest() override {
    canvas_.Root().SetActive(false);
    Manager::StringTable::SetLanguageSource(nullptr);
    DataManager::SetCharacterList({});
    DataManager::UseOptionSettings(nullptr, nullptr);
    prefs_.reset();
    engine::SaveStore::SetDefaultSettings({});
    Table::ClearAll();
    DataBaseManager::ResetIns();
    engine::SetContentFolder(previousContent_);
  }

  // A made-up sprite that the lookup answers for an image path ending in `name`.
  void AddSprite(const std::string& name, float w, float h) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = w;
    sprite->height = h;
    sprites_[name] = sprite;
  }

  vantor::ui::ScreenContext Context() {
    return vantor::ui::ScreenContext{
        te_.engine,
        [this](const std::string& path) -> engine::SpritePtr {
          auto it = sprites_.find(Manager::SpriteAtlas::SpriteNameOf(path));
          return it == sprites_.end() ? nullptr : it->second;
        },
        nullptr, [this](vantor::ui::TabUIType tab) { switched_.push_back(tab); }};
  }

  static void Text(int num, const std::string& english) {
    ::Language row;
    row.num = num;
    row.eng = english;
    Table::Language.Add(row);
  }
  static void Source(int num, const std::string& image) {
    ::SourceList row;
    row.Num = num;
    row.Image = image;
    Table::SourceList.Add(row);
  }

  void Frames(int n) { te_.engine.RunFrames(static_cast<uint64_t>(n)); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // A tap (down and up) at the centre of a node.
  void Tap(const engine::Node& node) { TapAt(node.Transform().WorldRect().Center()); }
  void TapAt(engine::Vec2 at) {
    canvas_.Input().PointerDown(0, at, te_.engine.Time().unscaledNow / 1e9);
    canvas_.Input().PointerUp(0, at);
  }
  // What a tap at the centre of a node would hit first.
  engine::Node* HitAt(const engine::Node& node) { return canvas_.Input().Raycast(node.Transform().WorldRect().Center()); }

  static std::string SpriteName(const engine::ui::Image& image) {
    return image.GetSprite() ? image.GetSprite()->name : std::string("(none)");
  }

  testing_support::TestEngine te_;
  engine::tween::TweenManager tweens_{te_.engine};
  engine::ui::Canvas canvas_{te_.engine};
  engine::Node* screen_ = nullptr;
  vantor::UIExtension::PopupMessageUtility* popups_ = nullptr;
  std::shared_ptr<engine::MemoryFileSystem> disk_ = std::make_shared<engine::MemoryFileSystem>();
  std::unique_ptr<engine::PreferencesStore> prefs_;
  std::map<std::string, engine::SpritePtr> sprites_;
  std::vector<vantor::ui::TabUIType> switched_;
  std::string previousContent_;
};

}  // namespace collectiontest
