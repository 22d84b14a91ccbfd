// The sound front: music by id (the same id restarts), unknown ids ignored, category volumes.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "game/media/SoundManager.h"

namespace {

using engine::audio::AudioManager;
using vantor::media::SoundManager;

// One engine serves the whole test and the steps build on each other: the restart is measured
// against a track that has already played, and the unknown id is tried while a known track is
// current.
TEST(SoundManagerTest, MusicByIdVolumesAndUnknownIds) {
  engine::Engine engine(std::make_unique<engine::NullPlatform>(), std::make_unique<engine::ManualClock>());
  // Without an audio manager every call is ignored.
  SoundManager::Music_Play("bgm_a");
  SoundManager::EFM_Play("efm_x");

  engine::audio::AudioConfig config;
  config.categories = {{SoundManager::MUSIC_CATEGORY, 1.0f}, {SoundManager::SOUND_CATEGORY, 1.0f}};
  config.audios = {{"bgm_a", "Sounds/bgm_a.ogg", SoundManager::MUSIC_CATEGORY, true, 1.0f},
                   {"bgm_b", "Sounds/bgm_b.ogg", SoundManager::MUSIC_CATEGORY, true, 1.0f},
                   {"efm_x", "Sounds/efm_x.ogg", SoundManager::SOUND_CATEGORY, false, 1.0f}};
  AudioManager& audio = AudioManager::Create(engine, config);

  SoundManager::Music_Play("bgm_a");
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_a");
  // These frames move the manual clock on, so the track has a position past 0.5 for the restart
  // below to fall behind.
  engine.RunFrames(60);
  const double playedFor = audio.MusicTime();
  EXPECT_GT(playedFor, 0.5);
  SoundManager::Music_Play("bgm_a");  // the same track starts again
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_a");
  // No frame runs between the second call and this check, so a track that had merely gone on would
  // still stand at playedFor, not below it.
  EXPECT_LT(audio.MusicTime(), playedFor);
  SoundManager::Music_Play("no_such_track");
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_a");
  SoundManager::Music_Play("bgm_b");
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_b");

  SoundManager::EFM_Play("");
  SoundManager::EFM_Play("no_such_effect");
  SoundManager::Music_Volume(0.25f);
  SoundManager::EFM_Volume(0.5f);
  EXPECT_FLOAT_EQ(audio.CategoryVolume(SoundManager::MUSIC_CATEGORY), 0.25f);
  EXPECT_FLOAT_EQ(audio.CategoryVolume(SoundManager::SOUND_CATEGORY), 0.5f);

  // The check comes 70 frames after the call, about 1.17 seconds at 60 frames a second.
  SoundManager::Music_Stop(1);
  engine.RunFrames(70);
  EXPECT_FALSE(audio.IsMusicPlaying());
  // The manager was created on the local engine, so it goes before that engine leaves scope.
  AudioManager::Destroy();
}

}  // namespace
