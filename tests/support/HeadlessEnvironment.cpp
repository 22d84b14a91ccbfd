// Every test program runs headless: SDL's dummy video and audio drivers unless the environment
// names others. Set before main, so it holds however the program is started (ctest, by hand).
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const HeadlessEnvironment kHeadless;

}  // namespace
