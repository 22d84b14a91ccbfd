/*
 * Passes the record's chat text to the animator as the clip name; the guard matters because
 * calling an empty std::function throws.
 */
#include "game/story/AnimationCell.h"

#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"

namespace vantor::ui {

void AnimationCell::PlayAnimation(const std::string& animationKey) {
  if (id == 0 || !animator) return;
  animator(Manager::StringTable().ChatLang(id).content, animationKey);
}

void AnimationCell::PlayEffectSound(const std::string& fileName) { vantor::media::SoundManager::EFM_Play(fileName); }

}  // namespace vantor::ui
