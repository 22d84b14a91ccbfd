// An idle frame with a built user interface: five screens of a few hundred nodes each, nothing
// changing. The frame runs the update phases over the tree and draws nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

void Build(Node& root) {
  for (int screen = 0; screen < 5; ++screen) {
    Node& s = root.CreateChild("Screen");
    s.Transform().SetStretch();
    s.SetActive(screen == 0);  // one screen shows, the others wait hidden
    for (int row = 0; row < 60; ++row) {
      Node& r = s.CreateChild("Row");
      r.Transform().SetAnchoredPosition({0, static_cast<float>(row) * 30});
      r.AddComponent<ui::Image>();
      r.AddComponent<ui::Button>();
      Node& label = r.CreateChild("Label");
      label.Transform().SetStretch();
      label.AddComponent<ui::Text>().SetText("Row");
      Node& icon = r.CreateChild("Icon");
      icon.AddComponent<ui::Image>();
    }
  }
}

void BM_IdleFrame(benchmark::State& state) {
  Engine engine(std::make_unique<NullPlatform>(), std::make_unique<ManualClock>());
  tween::TweenManager tweens(engine);
  ui::Canvas canvas(engine);
  Build(canvas.Root());
  engine.RunFrames(3);
  const uint64_t draws = engine.Stats().draws;
  for (auto _ : state) engine.RunFrame();
  if (engine.Stats().draws != draws) state.SkipWithError("an idle frame drew");
  state.counters["idle_budget_zero"] = engine.IdleBudget() == std::optional<int64_t>(0) ? 1 : 0;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
