/*
 * Both overloads end in the same three platform calls; without an argument the current engine
 * supplies the platform.
 */
#include "game/config/AppConfiguration.h"

#include "engine/frame/Engine.h"

namespace CoreSystem {

void AppConfiguration::Init() { Init(engine::Engine::Get().GetPlatform()); }

void AppConfiguration::Init(engine::Platform& platform) {
  platform.SetTargetFrameRate(kTargetFrameRate);
  platform.SetPortrait();
  platform.SetScreenSleepAllowed(false);
}

}  // namespace CoreSystem
