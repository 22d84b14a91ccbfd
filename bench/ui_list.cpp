// The list view at 10,000 cells: one frame of scrolling (move, refresh, update phases, draw
// walk) and a reload with the heights known.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A device that accepts every call and draws nothing: the walk over the tree is what is measured.
class NullDevice final : public RenderDevice {
 public:
  int OutputWidth() const override { return 1080; }
  int OutputHeight() const override { return 1920; }
  // Counts up from 1, so each texture gets an id of its own.
  TextureId CreateTexture(int, int, const void*) override { return ++next_; }
  void UpdateTexture(TextureId, const void*) override {}
  void DestroyTexture(TextureId) override {}
  bool TextureSize(TextureId, int* w, int* h) const override {
    *w = *h = 1;
    return true;
  }
  void Clear(Color) override {}
  void FillRect(const RectF&, Color) override { ++calls; }
  void DrawTexture(TextureId, const RectF&, const RectF&, Color, float) override { ++calls; }
  void SetClip(const RectF*) override {}
  void Present() override {}
  Status SavePNG(const std::string&) override { return {}; }
  uint64_t calls = 0;

 private:
  TextureId next_ = 0;
};

// Stands in for a chat of 10,000 messages. The list asks it for the number of cells, the height of
// each, and a filled cell for an index.
class ChatLike : public ui::IListViewDataSource {
 public:
  ChatLike() {
    heights.resize(10000);
    // Heights from 80 to 239 that look irregular but are the same in every run: cell 1 gets 80 +
    // 7919 % 160 = 159 and cell 2 gets 238. As 7919 and 160 share no factor, any 160 cells in a
    // row take each height once.
    for (size_t i = 0; i < heights.size(); ++i) heights[i] = 80.0f + static_cast<float>((i * 7919) % 160);
    row.name = "Row";
    // The names given here form the path "Bubble/Text" that GetCellView looks up, and the CellView
    // must sit on the root node; change both places together.
    row.build = [] {
      auto n = std::make_unique<Node>("Row");
      n->AddComponent<ui::CellView>();
      Node& bubble = n->CreateChild("Bubble");
      bubble.Transform().SetStretch();
      bubble.AddComponent<ui::Image>();
      Node& label = bubble.CreateChild("Text");
      label.Transform().SetStretch();
      label.AddComponent<ui::Text>();
      return n;
    };
  }
  int GetNumberOfCells(ui::ListView&) override { return static_cast<int>(heights.size()); }
  float GetCellViewSize(ui::ListView&, int i) override { return heights[static_cast<size_t>(i)]; }
  ui::CellView* GetCellView(ui::ListView& list, int i, int) override {
    ui::CellView* cell = list.GetCellView(row);
    // The text is set on every request, whatever the cell held before. The lookup results are used
    // unchecked, so the node and its Text component must exist.
    cell->GetNode().Find("Bubble/Text")->GetComponent<ui::Text>()->SetText(i % 2 ? "Hello there" : "Hi!");
    return cell;
  }
  std::vector<float> heights;
  NodeTemplate row;
};

// A full-size list over ChatLike, already laid out when the constructor returns, so the benchmarks
// time neither the building of the tree nor the first load.
struct Fixture {
  Fixture()
      : engine(std::make_unique<NullPlatform>(DeviceFacts{}, std::make_unique<NullDevice>()),
               std::make_unique<ManualClock>()),
        canvas(engine) {
    Node& n = canvas.Root().CreateChild("Chat");
    n.Transform().SetStretch();
    n.AddComponent<ui::RectMask>();
    auto& scroll = n.AddComponent<ui::ScrollRect>();
    scroll.SetContent(&n.CreateChild("Content"));
    list = &n.AddComponent<ui::ListView>();
    // Source and spacing are set before ReloadData, which needs the source to learn the cells and
    // their heights.
    list->SetDataSource(&source);
    list->SetSpacing(10);
    list->ReloadData(0);
    engine.RunFrames(2);
  }
  Engine engine;
  ui::Canvas canvas;
  ChatLike source;
  ui::ListView* list = nullptr;
};

void BM_ListScrollFrame(benchmark::State& state) {
  Fixture f;
  const float range = f.list->ScrollSize();
  float position = 0;
  for (auto _ : state) {
    position += 53;  // about 3 screens a second at 60 frames per second
    // Going back to 0 keeps the position within the scroll range however many iterations run; that
    // one frame jumps across the whole list.
    if (position > range) position = 0;
    f.list->SetScrollPosition(position);
    f.engine.RunFrame();
  }
  state.counters["shown"] = static_cast<double>(f.list->ShownCount());
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMicrosecond);

// No frame runs inside the loop, so the time is that of the ReloadData call alone, without a draw
// walk.
void BM_ListReload(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.list->ReloadData(1);
  state.counters["cells"] = static_cast<double>(f.list->NumberOfCells());
}
BENCHMARK(BM_ListReload)->Unit(benchmark::kMicrosecond);

}  // namespace
