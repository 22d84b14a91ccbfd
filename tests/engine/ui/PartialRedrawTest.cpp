// Partial frames: an image that only changes colour asks for its rectangle alone; on a renderer
// that keeps its frame the engine draws just that area, and the picture equals a full drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>
#include <string>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "FakeDevice.h"

namespace engine::ui {
namespace {

struct Scene {
  explicit Scene(std::unique_ptr<RenderDevice> device)
      : engine(std::make_unique<NullPlatform>(DeviceFacts{}, std::move(device)), std::make_unique<ManualClock>()),
        canvas(engine) {
    canvas.SetClearColor({10, 20, 30, 255});
    Node& back = canvas.Root().CreateChild("Back");
    back.Transform().SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
    back.AddComponent<Image>().SetColor({200, 40, 40, 255});
    Node& button = back.CreateChild("Button");
    button.Transform().SetAnchors({0.2f, 0.4f}, {0.8f, 0.5f});
    pulse = &button.AddComponent<Image>();
    pulse->SetColor({128, 128, 128, 200});
    Node& over = canvas.Root().CreateChild("Over");  // overlaps the button: drawn again above it
    over.Transform().SetAnchors({0.4f, 0.3f}, {0.6f, 0.6f});
    over.AddComponent<Image>().SetColor({20, 200, 20, 120});
    Node& label = canvas.Root().CreateChild("Label");
    label.Transform().SetAnchors({0.1f, 0.42f}, {0.9f, 0.48f});
    text = &label.AddComponent<Text>();
    text->SetText("Hello");
    drawArea = engine.AddPhaseHandler(FramePhase::Draw, [this] {
      lastArea = engine.DrawArea() ? *engine.DrawArea() : RectF{-1, -1, -1, -1};
    });
  }
  std::string Png(const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(engine.GetPlatform().Renderer()->SavePNG(path).Ok());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }

  Engine engine;
  Canvas canvas;
  Image* pulse = nullptr;
  Text* text = nullptr;
  Engine::HandlerId drawArea = 0;
  RectF lastArea;
};

TEST(PartialRedraw, AColourChangeRedrawsItsRectangleAndMatchesAFullDrawing) {
  Scene partial(sdl::SdlRenderDevice::Offscreen(108, 192));
  ASSERT_TRUE(partial.engine.GetPlatform().Renderer()->KeepsFrame());
  partial.engine.RunFrame();
  EXPECT_LT(partial.lastArea.width, 0) << "the first frame is drawn whole";
  partial.pulse->SetColor({250, 250, 250, 255});
  partial.engine.RunFrame();
  // Around the button only: a small part of the picture.
  EXPECT_GT(partial.lastArea.width, 0);
  EXPECT_LT(partial.lastArea.width * partial.lastArea.height, 108 * 192 / 8);

  Scene full(sdl::SdlRenderDevice::Offscreen(108, 192));
  full.pulse->SetColor({250, 250, 250, 255});
  full.engine.RunFrame();
  EXPECT_EQ(partial.Png("velm-partial-a.png"), full.Png("velm-partial-b.png"));
}

TEST(PartialRedraw, ARendererThatDropsItsFrameDrawsEverythingAndAMoveRedrawsWhereItWasAndIs) {
  {
    auto device = std::make_unique<testing::FakeDevice>();  // keeps no frame
    Scene scene(std::move(device));
    scene.engine.RunFrame();
    scene.pulse->SetColor({1, 2, 3, 255});
    scene.engine.RunFrame();
    EXPECT_LT(scene.lastArea.width, 0);
  }
  Scene scene(sdl::SdlRenderDevice::Offscreen(108, 192));
  scene.engine.RunFrame();
  scene.pulse->SetColor({1, 2, 3, 255});
  scene.pulse->GetNode().Transform().SetAnchoredPosition({5, 0});  // a move: its old place and its new one
  scene.engine.RunFrame();
  EXPECT_GT(scene.lastArea.width, 0);
  EXPECT_LT(scene.lastArea.width * scene.lastArea.height, 108 * 192 / 4);
  scene.canvas.Root().Transform().SetAnchoredPosition({1, 0});  // everything moves
  scene.engine.RunFrame();
  EXPECT_LT(scene.lastArea.width, 0);
  scene.pulse->GetNode().Transform().SetRotation(10);
  scene.engine.RunFrame();
  scene.pulse->SetColor({9, 9, 9, 255});  // turned: its rectangle would not cover it
  scene.engine.RunFrame();
  EXPECT_LT(scene.lastArea.width, 0);
}

// A scrolled list: what moves under a mask is redrawn inside the mask's rectangle alone, and the
// picture equals a full drawing.
TEST(PartialRedraw, AMoveUnderAMaskRedrawsTheMaskAndMatchesAFullDrawing) {
  struct Masked : Scene {
    explicit Masked(std::unique_ptr<RenderDevice> device) : Scene(std::move(device)) {
      viewport = &canvas.Root().CreateChild("Viewport");
      viewport->Transform().SetAnchors({0.1f, 0.6f}, {0.9f, 0.9f});
      viewport->AddComponent<RectMask>();
      content = &viewport->CreateChild("Content");
      content->Transform().SetAnchors({0, 0}, {1, 2});
      content->AddComponent<Image>().SetColor({40, 40, 220, 255});
      Node& row = content->CreateChild("Row");
      row.Transform().SetAnchors({0.1f, 0.45f}, {0.9f, 0.55f});
      row.AddComponent<Image>().SetColor({240, 240, 0, 200});
    }
    Node* viewport = nullptr;
    Node* content = nullptr;
  };
  Masked partial(sdl::SdlRenderDevice::Offscreen(108, 192));
  partial.engine.RunFrame();
  partial.content->Transform().SetAnchoredPosition({0, -23});
  partial.content->CreateChild("New").AddComponent<Image>().SetColor({9, 200, 9, 255});
  partial.engine.RunFrame();
  const RectF mask = partial.canvas.PixelsAround(*partial.viewport);
  EXPECT_EQ(partial.lastArea.x, mask.x);
  EXPECT_EQ(partial.lastArea.y, mask.y);
  EXPECT_EQ(partial.lastArea.width, mask.width);
  EXPECT_EQ(partial.lastArea.height, mask.height);
  EXPECT_LT(mask.width * mask.height, 108 * 192 / 2);

  Masked full(sdl::SdlRenderDevice::Offscreen(108, 192));
  full.content->Transform().SetAnchoredPosition({0, -23});
  full.content->CreateChild("New").AddComponent<Image>().SetColor({9, 200, 9, 255});
  full.engine.RunFrame();
  EXPECT_EQ(partial.Png("velm-masked-a.png"), full.Png("velm-masked-b.png"));
}

// Any run of changes, partial frames or not, leaves the picture a whole frame would draw: moves,
// turns, nodes shown, hidden, made and destroyed, colours, texts, a mask turned off and on;
// through pixman (the window) and SDL's software renderer (the headless pictures).
TEST(PartialRedraw, AnyRunOfChangesLeavesThePictureAWholeFrameDraws) {
  struct Rich : Scene {
    explicit Rich(std::unique_ptr<RenderDevice> device) : Scene(std::move(device)) {
      viewport = &canvas.Root().CreateChild("Viewport");
      viewport->Transform().SetAnchors({0.1f, 0.05f}, {0.9f, 0.35f});
      viewport->AddComponent<RectMask>();
      Node& content = viewport->CreateChild("Content");
      content.Transform().SetAnchors({0, -0.5f}, {1, 1.5f});
      content.AddComponent<Image>().SetColor({40, 40, 220, 255});
      nodes = {&canvas.Root().CreateChild("Banner"), &content, &content.CreateChild("Row"), pulse->GetNode().Parent(),
               &pulse->GetNode()};
      nodes[0]->Transform().SetAnchors({0.05f, 0.85f}, {0.95f, 0.95f});
      nodes[0]->AddComponent<Image>().SetColor({10, 10, 10, 220});
      nodes[0]->CreateChild("Title").AddComponent<Text>().SetText("Trust 10");
      nodes[2]->Transform().SetAnchors({0.1f, 0.4f}, {0.9f, 0.6f});
      nodes[2]->AddComponent<Image>().SetColor({240, 240, 0, 200});
    }
    Node* viewport = nullptr;
    std::vector<Node*> nodes;  // the ones changed (never destroyed)
  };
  for (auto* make : {&sdl::SdlRenderDevice::OffscreenPixman, &sdl::SdlRenderDevice::Offscreen}) {
    for (const unsigned seed : {1u, 7u}) {
      Rich partial(make(108, 192));
      Rich full(make(108, 192));
      std::mt19937 random(seed);
      int partialFrames = 0;
      for (int step = 0; step < 120; ++step) {
        const size_t which = random() % partial.nodes.size();
        const int op = static_cast<int>(random() % 7);
        const float a = static_cast<float>(random() % 200) - 100, b = static_cast<float>(random() % 200) - 100;
        const auto shade = static_cast<uint8_t>(random());
        for (Rich* scene : {&partial, &full}) {
          Node& node = *scene->nodes[which];
          switch (op) {
            case 0: node.Transform().SetAnchoredPosition({a, b}); break;
            case 1: node.Transform().SetRotation(a / 10); break;
            case 2: node.SetActive(!node.ActiveSelf()); break;
            case 3: {
              Node& child = node.CreateChild("Made");
              child.Transform().SetAnchoredPosition({a, b});
              child.AddComponent<Image>().SetColor({shade, 90, 200, 255});
              break;
            }
            case 4:  // the last node made there
              for (size_t i = node.ChildCount(); i-- > 0;) {
                if (node.Child(i)->Name() == "Made" && !node.Child(i)->DestroyPending()) {
                  node.Child(i)->Destroy();
                  break;
                }
              }
              break;
            case 5:
              if (auto* image = node.GetComponent<Image>()) image->SetColor({shade, shade, 30, 255});
              scene->text->SetText(shade % 2 ? "Hello" : "A longer line");
              break;
            case 6: scene->viewport->GetComponent<RectMask>()->SetEnabled(shade % 2 == 0); break;
          }
          scene->engine.RunFrame();
          if (scene == &partial && scene->lastArea.width >= 0) ++partialFrames;
        }
        full.engine.RequestRedraw();
        full.engine.RunFrame();  // the same picture drawn whole
        ASSERT_EQ(partial.Png("velm-run-a.png"), full.Png("velm-run-b.png"))
            << "seed " << seed << ", after step " << step << ", change " << op;
      }
      EXPECT_GT(partialFrames, 25) << "changes redraw part of the frame";
    }
  }
}

}  // namespace
}  // namespace engine::ui
