/*
 * Checks asset loading by path against real files in a temporary content folder that
 * ResourceTestFolder makes and makes current. Paths carry no extension; the requested type decides
 * what is looked for. The static Load and LoadAsync templates go through the Resources object that
 * is current, while the member functions name one directly, and both share that object's cache. So
 * a test must construct a Resources before using the static calls. The later tests cover what a
 * miss logs, what unloading keeps, when async results arrive and which object is current when
 * several are nested.
 */
#include "engine/resource/Resources.h"

#include <gtest/gtest.h>

#include "ResourceTestFolder.h"
#include "engine/core/Log.h"
#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

namespace {

using velm_test::ResourceTestFolder;

TEST(Resources, SecondLoadAnswersTheSameObject) {
  ResourceTestFolder folder;
  folder.Png("UI/bubble.png", 8, 8);
  folder.Png("Atlas/Images/bg_01.png", 9, 16);
  // Empty files are enough here: the audio, video and font loads answer an object carrying the
  // file's path, so their contents need not be valid.
  folder.File("Sounds/efm_msg_in.ogg", "");
  folder.File("Video/clip_01.webm", "");
  folder.File("Fonts/Body.otf", "");
  // The length is given because the data holds a zero byte; built from the bare literal, the
  // string would end after the first byte.
  folder.File("StreamingAssets/Achievement.bytes", std::string("\x01\x00\x02", 3));
  folder.File("AudioController/AudioController.json", "{}");
  // A null device means no textures can be made, yet sprites still load and know their size.
  engine::Resources resources(nullptr);

  // The static call finds the object above through Current(), so its result must match what that
  // object's own members answer.
  auto bubble = engine::Resources::Load<engine::Sprite>("UI/bubble");
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble, engine::Resources::Load<engine::Sprite>("UI/bubble"));
  EXPECT_EQ(bubble->width, 8);
  auto bg = resources.LoadSprite("Atlas/Images/bg_01");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->height, 16);
  EXPECT_EQ(resources.LoadAtlas("Atlas/Images"), resources.LoadAtlas("Atlas/Images"));

  auto sound = engine::Resources::Load<engine::AudioClip>("Sounds/efm_msg_in");
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound, resources.LoadAudioClip("Sounds/efm_msg_in"));
  // The path was asked for without an extension; the asset holds the full path of the file that
  // was found.
  EXPECT_EQ(sound->file, folder.Path("Sounds/efm_msg_in.ogg"));
  auto video = resources.LoadVideoClip("Video/clip_01");
  ASSERT_TRUE(video);
  EXPECT_EQ(video->file, folder.Path("Video/clip_01.webm"));
  auto font = resources.LoadFont("Fonts/Body");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->file, folder.Path("Fonts/Body.otf"));

  // Both .bytes and .json files are found as text assets, and the raw bytes survive, including the
  // zero in the middle.
  auto table = resources.LoadText("StreamingAssets/Achievement");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->bytes, (std::vector<uint8_t>{1, 0, 2}));
  EXPECT_EQ(table, resources.LoadText("StreamingAssets/Achievement"));
  auto json = engine::Resources::Load<engine::TextAsset>("AudioController/AudioController");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->Text(), "{}");
}

// A bad path never throws or crashes: it answers null and leaves a reason in the log. Asking again
// answers null without a second report.
TEST(Resources, MissingOrUnsafePathsAnswerNullAndAreLoggedOnce) {
  ResourceTestFolder folder;
  folder.Png("UI/bubble.png", 8, 8);
  engine::Resources resources(nullptr);
  engine::LogCapture log;

  struct Case {
    const char* path;
    const char* reason;
  };
  // The cases run from a missing sprite or folder, through a path with no folder part, to paths
  // that climb out or start at the root. "UI/../../etc/x" begins inside the folder but its second
  // ".." steps above it.
  const Case cases[] = {
      {"UI/missing", "has no sprite missing"},
      {"Atlas/Nowhere/x", "no such atlas folder"},
      {"bubble", "expected \"<folder>/<sprite name>\""},
      {"../UI/bubble", "leaves the content folder"},
      {"UI/../../etc/x", "leaves the content folder"},
      {"/UI/bubble", "relative to the content folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resources.LoadSprite(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.reason)) << c.path << "\n" << log.Text();
  }
  EXPECT_EQ(resources.LoadAudioClip("Sounds/none"), nullptr);
  EXPECT_TRUE(log.Contains("tried .ogg, .wav, .flac, .mp3")) << log.Text();

  // The log text must keep its exact length through the second round, so a repeated miss may add
  // nothing, whether the path was refused or the file was not found.
  const size_t logged = log.Text().size();
  for (const Case& c : cases) EXPECT_EQ(resources.LoadSprite(c.path), nullptr);
  EXPECT_EQ(resources.LoadAudioClip("Sounds/none"), nullptr);
  EXPECT_EQ(log.Text().size(), logged) << "a miss is reported once";
}

// Something counts as used while a caller still holds it. Holding a sprite is enough to keep its
// whole atlas and its texture.
TEST(Resources, UnloadUnusedKeepsWhatIsHeldAndFreesTextures) {
  ResourceTestFolder folder;
  folder.Png("UI/a.png", 4, 4);
  folder.Png("Atlas/Images/b.png", 4, 4);
  folder.File("Data/x.json", "1");
  auto device = engine::sdl::SdlRenderDevice::Offscreen(16, 16);
  ASSERT_TRUE(device);
  // The device is declared before the Resources that uses it, so it is destroyed after it.
  engine::Resources resources(device.get());

  auto held = resources.LoadSprite("UI/a");
  ASSERT_TRUE(held);
  EXPECT_NE(held->texture, engine::kNoTexture);
  // These two results are dropped at the end of their statements, so only the cache still refers
  // to them when UnloadUnused runs.
  ASSERT_TRUE(resources.LoadSprite("Atlas/Images/b"));
  ASSERT_TRUE(resources.LoadText("Data/x"));
  EXPECT_EQ(resources.Textures().Count(), 2u);

  resources.UnloadUnused();
  EXPECT_EQ(resources.CachedCount(), 1u) << "only the atlas of the held sprite stays";
  EXPECT_EQ(resources.Textures().Count(), 1u);
  EXPECT_EQ(resources.LoadSprite("UI/a"), held);
  int w = 0, h = 0;
  EXPECT_TRUE(device->TextureSize(held->texture, &w, &h));
}

// Loads are queued and complete while a frame runs, so an engine must exist and run frames for the
// callbacks to come.
TEST(Resources, LoadAsyncHandsTheAssetOverInTheNextFrame) {
  ResourceTestFolder folder;
  folder.File("Animation_Clips/anim_01.webm", "");
  engine::Engine e(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
  e.RunFrame();
  engine::Resources resources(nullptr);
  std::vector<std::shared_ptr<const engine::VideoClip>> got;
  auto onLoad = [&](std::shared_ptr<const engine::VideoClip> clip) { got.push_back(std::move(clip)); };
  engine::Resources::LoadAsync<engine::VideoClip>("Animation_Clips/anim_01", onLoad);
  engine::Resources::LoadAsync<engine::VideoClip>("Animation_Clips/anim_99", onLoad);
  EXPECT_TRUE(got.empty());
  e.RunFrame();
  // Results arrive in the order of the requests, and the first is the same cached object a direct
  // load answers.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], resources.LoadVideoClip("Animation_Clips/anim_01"));
  EXPECT_EQ(got[1], nullptr) << "a missing clip still completes";

  bool called = false;
  {
    // While it lives, this inner object is the current one, so the request below belongs to it and
    // not to the outer Resources.
    engine::Resources shortLived(nullptr);
    auto onSprite = [&](engine::SpritePtr) { called = true; };
    engine::Resources::LoadAsync<engine::Sprite>("UI/x", onSprite);
  }
  // "UI/x" does not exist, but a miss would still have called back with null, so silence here
  // shows the cancellation and not the missing file.
  e.RunFrames(2);
  EXPECT_FALSE(called) << "destroying the Resources cancels its pending loads";
}

// Current objects nest: the newest one answers, and destroying it brings back the one before. With
// none alive, a static load answers null.
TEST(Resources, LoadWithoutAResourcesAnswersNull) {
  ASSERT_EQ(engine::Resources::Current(), nullptr);
  EXPECT_EQ(engine::Resources::Load<engine::Sprite>("UI/x"), nullptr);
  {
    engine::Resources outer(nullptr);
    {
      engine::Resources inner(nullptr);
      EXPECT_EQ(engine::Resources::Current(), &inner);
    }
    EXPECT_EQ(engine::Resources::Current(), &outer);
  }
  EXPECT_EQ(engine::Resources::Current(), nullptr);
}

}  // namespace
