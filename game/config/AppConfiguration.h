#pragma once
// The device configuration applied when the core services are created: 60 frames per second,
// portrait, and a screen that does not dim or sleep while the game runs.
namespace engine {
class Platform;
}

namespace CoreSystem {

class AppConfiguration {
 public:
  // Applies it to the current engine's platform.
  void Init();
  void Init(engine::Platform& platform);

  static constexpr int kTargetFrameRate = 60;
};

}  // namespace CoreSystem
