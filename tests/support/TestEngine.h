#pragma once
// A headless engine on the manual clock (60 frames per second), for tests.
#include <memory>

#include "engine/frame/Clock.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"

namespace testing_support {

struct TestEngine {
  engine::NullPlatform* platform;
  engine::Engine engine;

  explicit TestEngine(std::unique_ptr<engine::NullPlatform> p = std::make_unique<engine::NullPlatform>())
      : platform(p.get()), engine(std::move(p), std::make_unique<engine::ManualClock>()) {}

  uint64_t Frame() const { return engine.Time().frameCount; }
};

}  // namespace testing_support
