#pragma once
// Loads the animation clips that chat cells and overlays play, on demand, into one shared
// override: slot "<clip>_Empty" holds the clip loaded for <clip> (null while none is loaded or
// when the clip is missing). UnloadClips drops every loaded clip and asks the resources to
// free what nobody holds, at the story's turning points (an ending, a dream, a death).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/resource/Assets.h"
#include "engine/routine/Routine.h"

namespace vantor::util {

class AnimationUtility {
 public:
  static constexpr const char* AnimationClipPath = "Animation_Clips/";
  using ClipOverride = std::map<std::string, std::shared_ptr<const engine::VideoClip>>;

  // The shared override; empty at first.
  static ClipOverride& AnimatorOverrideController();

  // Runs the clip-loading routine on sender.
  static void LoadClip(const void* sender, const std::string& clipName, std::function<void()> onLoad);
  // The clip-loading routine, for the caller to run: loads "Animation_Clips/<clipName>" in a
  // later frame, puts it (or nothing, when it is missing) in slot "<clipName>_Empty", then runs
  // onLoad.
  [[nodiscard]] static engine::Routine LoadClip2(std::string clipName, std::function<void()> onLoad);
  // Releases every loaded clip (the slots stay, empty), then unloads unused resources.
  static void UnloadClips();
  // How many times UnloadClips ran (the story's turning points show in it).
  static int UnloadCount();
};

}  // namespace vantor::util
