/*
 * Static shortcuts to the audio manager for music, effects and volumes. Init must complete before
 * they have an effect: until the manager exists the calls do nothing, so a volume set earlier is
 * not kept and has to be set again.
 */
#include "game/media/SoundManager.h"

#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "game/media/AudioControllerLauncher.h"
#include "game/config/Define.h"

namespace vantor::media {

using engine::audio::AudioManager;

void SoundManager::Init(std::function<void()> onComplete) {
  // One launcher for the run: the audio manager it loads lives as long.
  static AudioControllerLauncher launcher;
  launcher.Init(std::move(onComplete));
}

void SoundManager::Music_Volume(float v) {
  // The audio configuration may lack this category, so it is checked before the volume is set.
  if (auto* audio = AudioManager::Instance(); audio && audio->HasCategory(MUSIC_CATEGORY))
    audio->SetCategoryVolume(MUSIC_CATEGORY, v);
}

void SoundManager::EFM_Volume(float v) {
  if (auto* audio = AudioManager::Instance(); audio && audio->HasCategory(SOUND_CATEGORY))
    audio->SetCategoryVolume(SOUND_CATEGORY, v);
}

void SoundManager::Music_Play(const std::string& name) {
  auto* audio = AudioManager::Instance();
  if (!audio) return;
  // Asking for the track already playing restarts it: it is stopped first, then played again
  // below. A different track goes straight to PlayMusic.
  if (audio->IsMusicPlaying() && audio->CurrentMusicCategory() == MUSIC_CATEGORY && audio->CurrentMusicId() == name)
    Music_Stop(1);
  // An unknown name leaves other music playing.
  if (audio->IsValidAudioId(name)) audio->PlayMusic(name, 1.0f, 0.0f, 0.0f);
}

void SoundManager::Music_Stop(float _value) {
  if (auto* audio = AudioManager::Instance()) audio->StopMusic(_value);
}

void SoundManager::EFM_Play(const std::string& name) {
  auto* audio = AudioManager::Instance();
  if (!audio || name.empty() || !audio->IsValidAudioId(name)) return;
  audio->Play(name);
}

void SoundManager::Click() { EFM_Play(std::string(vantor::global::Define::UI_CLICK_EFM)); }

}  // namespace vantor::media
