/*
 * Loads clips by name into one shared map and empties it on request. Loading is a coroutine that
 * waits for an asynchronous result, so onLoad runs after the slot is filled.
 */
#include "game/story/AnimationUtility.h"

#include <optional>

#include "engine/frame/Engine.h"
#include "engine/resource/Resources.h"

namespace vantor::util {

namespace {
int unloads = 0;
}

AnimationUtility::ClipOverride& AnimationUtility::AnimatorOverrideController() {
  static ClipOverride shared;
  return shared;
}

void AnimationUtility::LoadClip(const void* sender, const std::string& clipName, std::function<void()> onLoad) {
  (void)engine::StartRoutine(sender, LoadClip2(clipName, std::move(onLoad)));
}

// Both parameters are taken by value because the routine outlives the call that starts it.
engine::Routine AnimationUtility::LoadClip2(std::string clipName, std::function<void()> onLoad) {
  using Loaded = std::optional<std::shared_ptr<const engine::VideoClip>>;
  // The optional tells "not arrived yet" from "arrived as null", so a missing clip also ends the
  // wait.
  auto loaded = std::make_shared<Loaded>();
  auto store = [loaded](std::shared_ptr<const engine::VideoClip> clip) { *loaded = std::move(clip); };
  engine::Resources::LoadAsync<engine::VideoClip>(std::string(AnimationClipPath) + clipName, std::move(store));
  // The load callback shares the slot (it may arrive after this routine was stopped); the wait
  // reads it through the frame's own reference.
  const Loaded* slot = loaded.get();
  auto done = [slot] { return slot->has_value(); };
  co_await engine::Until{std::move(done)};
  AnimatorOverrideController()[clipName + "_Empty"] = **loaded;
  if (onLoad) onLoad();
}

void AnimationUtility::UnloadClips() {
  ++unloads;
  // The references must go before UnloadUnused, or the map would still hold the clips.
  for (auto& [slot, clip] : AnimatorOverrideController()) clip.reset();
  if (engine::Resources* resources = engine::Resources::Current()) resources->UnloadUnused();
}

int AnimationUtility::UnloadCount() { return unloads; }

}  // namespace vantor::util
