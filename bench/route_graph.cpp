// The route graph view: laying out and drawing a graph of 2,000 nodes and 4,000 links (the
// column search, the placement and every link's pieces, then the canvas's draw walk), a
// relayout of the same graph, and the column search of a 30-level lattice (linear in the links;
// a search per node from the root would walk 2^30 paths).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/ui/Canvas.h"
#include "game/graph/NodeColumns.h"
#include "game/graph/NodeFile.h"
#include "game/graph/TimelineView.h"
#include "game/ui/timeline/RouteMapStyle.h"

namespace {

// A device that accepts every call and draws nothing: the walk over the tree is what is measured.
class NullDevice final : public engine::RenderDevice {
 public:
  int OutputWidth() const override { return 1080; }
  int OutputHeight() const override { return 1920; }
  engine::TextureId CreateTexture(int, int, const void*) override { return ++next_; }
  void UpdateTexture(engine::TextureId, const void*) override {}
  void DestroyTexture(engine::TextureId) override {}
  bool TextureSize(engine::TextureId, int* w, int* h) const override {
    *w = *h = 1;
    return true;
  }
  void Clear(engine::Color) override {}
  void FillRect(const engine::RectF&, engine::Color) override {}
  void DrawTexture(engine::TextureId, const engine::RectF&, const engine::RectF&, engine::Color, float) override {}
  void SetClip(const engine::RectF*) override {}
  void Present() override {}
  engine::Status SavePNG(const std::string&) override { return {}; }

 private:
  engine::TextureId next_ = 0;
};

// A root, then 20 columns of 100 nodes (2,001 nodes): the root has 100 children, the first
// column's nodes 3 each, the others 2, all into the next column (4,000 links).
std::string WideGraph() {
  std::string text = "number|children|size|offset|align\n0|";
  for (int i = 0; i < 100; ++i) text += (i ? "," : "") + std::to_string(1 + i);
  text += "|||\n";
  for (int column = 0; column < 20; ++column) {
    for (int i = 0; i < 100; ++i) {
      text += std::to_string(1 + column * 100 + i) + "|";
      if (column < 19) {
        const int next = 1 + (column + 1) * 100;
        const int count = column == 0 ? 3 : 2;
        for (int c = 0; c < count; ++c) text += (c ? "," : "") + std::to_string(next + (i + c * 37) % 100);
      }
      text += "|||\n";
    }
  }
  return text;
}

// 30 levels of two nodes, each linked to both of the next level.
std::string Lattice(int levels) {
  std::string text = "number|children|size|offset|align\n0|1,2|||\n";
  for (int level = 0; level < levels; ++level) {
    const int a = 2 * level + 1, b = 2 * level + 2;
    const std::string next = level + 1 < levels ? std::to_string(a + 2) + "," + std::to_string(b + 2) : "";
    text += std::to_string(a) + "|" + next + "|||\n" + std::to_string(b) + "|" + next + "|||\n";
  }
  return text;
}

struct GraphScene {
  engine::Engine engine{std::make_unique<engine::NullPlatform>(engine::DeviceFacts{}, std::make_unique<NullDevice>()),
                        std::make_unique<engine::ManualClock>()};
  engine::ui::Canvas canvas{engine};
  Timeline3::TimelineView& view;

  explicit GraphScene(Timeline3::LinkKind kind)
      : view(Timeline3::TimelineView::Create(
            canvas.Root(), Timeline3::MakeGraphTemplates(vantor::ui::RouteMapGraphStyle(nullptr, kind)))) {
    view.SetNodeDataFile(WideGraph());
  }
};

// Build (read, search, place, draw every link's pieces), then one canvas frame.
void BM_LayoutAndDraw2000Nodes4000Links(benchmark::State& state) {
  GraphScene scene(static_cast<Timeline3::LinkKind>(state.range(0)));
  if (!scene.view.Build(vantor::ui::RouteMapConfiguration())) state.SkipWithError("refused");
  scene.canvas.DrawTree();  // the labels' first rendering is not what is measured
  for (auto _ : state) {
    (void)scene.view.Build(vantor::ui::RouteMapConfiguration());
    scene.canvas.DrawTree();
  }
  state.counters["links"] = static_cast<double>(scene.view.LinkContainer().size());
  state.counters["boxes"] = static_cast<double>(scene.view.NodeContainer().size());
}
BENCHMARK(BM_LayoutAndDraw2000Nodes4000Links)->Arg(0)->Arg(1)->ArgName("skinned")->Unit(benchmark::kMillisecond);

// The two halves of the above: the view's layout and link drawing, and the canvas's draw walk.
void BM_Layout2000Nodes4000Links(benchmark::State& state) {
  GraphScene scene(static_cast<Timeline3::LinkKind>(state.range(0)));
  if (!scene.view.Build(vantor::ui::RouteMapConfiguration())) state.SkipWithError("refused");
  for (auto _ : state) benchmark::DoNotOptimize(scene.view.Build(vantor::ui::RouteMapConfiguration()).Ok());
}
BENCHMARK(BM_Layout2000Nodes4000Links)->Arg(0)->Arg(1)->ArgName("skinned")->Unit(benchmark::kMillisecond);

void BM_Draw2000Nodes4000Links(benchmark::State& state) {
  GraphScene scene(static_cast<Timeline3::LinkKind>(state.range(0)));
  if (!scene.view.Build(vantor::ui::RouteMapConfiguration())) state.SkipWithError("refused");
  scene.canvas.DrawTree();
  for (auto _ : state) scene.canvas.DrawTree();
}
BENCHMARK(BM_Draw2000Nodes4000Links)->Arg(0)->Arg(1)->ArgName("skinned")->Unit(benchmark::kMillisecond);

// What an orientation switch costs: re-placing every box and redrawing every link.
void BM_Relayout2000Nodes(benchmark::State& state) {
  GraphScene scene(Timeline3::LinkKind::Skinned);
  if (!scene.view.Build(vantor::ui::RouteMapConfiguration())) state.SkipWithError("refused");
  bool vertical = false;
  for (auto _ : state) {
    vertical = !vertical;
    if (vertical) {
      scene.view.OnClickVerticalAlign();
    } else {
      scene.view.OnClickHorizonAlign();
    }
  }
}
BENCHMARK(BM_Relayout2000Nodes)->Unit(benchmark::kMillisecond);

void BM_ColumnSearchLattice30Levels(benchmark::State& state) {
  const std::string text = Lattice(30);
  for (auto _ : state) {
    Timeline3::NodeFile file = Timeline3::ParseNodeFile(text, Timeline3::Configuration{});
    benchmark::DoNotOptimize(Timeline3::SearchColumns(file.records, file.errors));
  }
}
BENCHMARK(BM_ColumnSearchLattice30Levels)->Unit(benchmark::kMicrosecond);

// The whole view on the lattice: 61 boxes, 118 links.
void BM_LayoutLattice30Levels(benchmark::State& state) {
  engine::Node root;
  auto& view = Timeline3::TimelineView::Create(root, Timeline3::MakeGraphTemplates(vantor::ui::RouteMapGraphStyle(nullptr)));
  view.SetNodeDataFile(Lattice(30));
  for (auto _ : state) benchmark::DoNotOptimize(view.Build(vantor::ui::RouteMapConfiguration()).Ok());
}
BENCHMARK(BM_LayoutLattice30Levels)->Unit(benchmark::kMicrosecond);

}  // namespace
