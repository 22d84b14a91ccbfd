// Partial frames: an image that only changes colour asks for its rectangle alone; on a renderer
// that keeps its frame the engine draws just that area, and the picture equals a full drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

// Builds a small picture of overlapping images and a label on a given device, and notes during
// each frame's draw phase which area the engine is drawing. A test runs one frame, changes
// something, runs another and reads lastArea, where a negative width stands for a whole frame. To
// prove a partial frame right, a second scene gets the same changes before its first frame, which
// is drawn whole, and the two pictures are compared byte for byte.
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
    // Translucent, so a redraw of this rectangle must also repaint what lies behind it, or the old
    // colour would shine through.
    pulse->SetColor({128, 128, 128, 200});
    Node& over = canvas.Root().CreateChild("Over");  // overlaps the button: drawn again above it
    over.Transform().SetAnchors({0.4f, 0.3f}, {0.6f, 0.6f});
    over.AddComponent<Image>().SetColor({20, 200, 20, 120});
    Node& label = canvas.Root().CreateChild("Label");
    label.Transform().SetAnchors({0.1f, 0.42f}, {0.9f, 0.48f});
    label.AddComponent<Text>().SetText("Hello");
    // The area is read while the frame is being drawn and copied out for the test. The handler
    // holds this, so a scene must stay where it was built.
    drawArea = engine.AddPhaseHandler(FramePhase::Draw, [this] {
      lastArea = engine.DrawArea() ? *engine.DrawArea() : RectF{-1, -1, -1, -1};
    });
  }
  // Goes through a temporary file because the renderer saves only to a path. Comparing the bytes
  // lets a single differing pixel fail the test.
  std::string Png(const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(engine.GetPlatform().Renderer()->SavePNG(path).Ok());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }

  // Must stay above canvas: members are built in this order, and the canvas needs a finished
  // engine.
  Engine engine;
  Canvas canvas;
  Image* pulse = nullptr;
  Engine::HandlerId drawArea = 0;
  RectF lastArea;
};

TEST(PartialRedraw, AColourChangeRedrawsItsRectangleAndMatchesAFullDrawing) {
  Scene partial(sdl::SdlRenderDevice::Offscreen(108, 192));
  // Without a kept frame the engine draws everything, and the checks below would fail for the
  // wrong reason.
  ASSERT_TRUE(partial.engine.GetPlatform().Renderer()->KeepsFrame());
  partial.engine.RunFrame();
  EXPECT_LT(partial.lastArea.width, 0) << "the first frame is drawn whole";
  partial.pulse->SetColor({250, 250, 250, 255});
  partial.engine.RunFrame();
  // Around the button only: a small part of the picture.
  EXPECT_GT(partial.lastArea.width, 0);
  // The button's anchors span 0.8 * 0.6 = 0.48 of the width and 0.8 * 0.1 = 0.08 of the height,
  // about 52 x 15 pixels, well under the limit of 2592.
  EXPECT_LT(partial.lastArea.width * partial.lastArea.height, 108 * 192 / 8);

  Scene full(sdl::SdlRenderDevice::Offscreen(108, 192));
  full.pulse->SetColor({250, 250, 250, 255});
  full.engine.RunFrame();
  EXPECT_EQ(partial.Png("velm-partial-a.png"), full.Png("velm-partial-b.png"));
}

TEST(PartialRedraw, ARendererThatDropsItsFrameOrAnyOtherChangeDrawsEverything) {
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
  // Two changes in one frame: the colour alone would allow a partial frame, the move does not, as
  // no mask bounds it.
  scene.pulse->SetColor({1, 2, 3, 255});
  scene.pulse->GetNode().Transform().SetAnchoredPosition({5, 0});  // a move: the old place too
  scene.engine.RunFrame();
  EXPECT_LT(scene.lastArea.width, 0);
  // The turn gets a frame of its own, so that the next one holds nothing but a colour change on an
  // image already turned.
  scene.pulse->GetNode().Transform().SetRotation(10);
  scene.engine.RunFrame();
  scene.pulse->SetColor({9, 9, 9, 255});  // turned: its rectangle would not cover it
  scene.engine.RunFrame();
  EXPECT_LT(scene.lastArea.width, 0);
}

// A scrolled list: what moves under a mask is redrawn inside the mask's rectangle alone, and the
// picture equals a full drawing; a mask's own move, or one turned off, draws everything.
TEST(PartialRedraw, AMoveUnderAMaskRedrawsTheMaskAndMatchesAFullDrawing) {
  struct Masked : Scene {
    explicit Masked(std::unique_ptr<RenderDevice> device) : Scene(std::move(device)) {
      viewport = &canvas.Root().CreateChild("Viewport");
      viewport->Transform().SetAnchors({0.1f, 0.6f}, {0.9f, 0.9f});
      viewport->AddComponent<RectMask>();
      content = &viewport->CreateChild("Content");
      // Twice as high as the viewport, so the content reaches past the mask and the clipping is
      // really tested.
      content->Transform().SetAnchors({0, 0}, {1, 2});
      content->AddComponent<Image>().SetColor({40, 40, 220, 255});
      Node& row = content->CreateChild("Row");
      // 0.45 to 0.55 of the content is 0.9 to 1.1 of the viewport's height, so the row starts out
      // cut by the mask's top edge.
      row.Transform().SetAnchors({0.1f, 0.45f}, {0.9f, 0.55f});
      row.AddComponent<Image>().SetColor({240, 240, 0, 200});
    }
    Node* viewport = nullptr;
    Node* content = nullptr;
  };
  Masked partial(sdl::SdlRenderDevice::Offscreen(108, 192));
  partial.engine.RunFrame();
  // A move and a new node in the same frame, both under the mask, must together cost no more than
  // the mask's rectangle.
  partial.content->Transform().SetAnchoredPosition({0, -23});
  partial.content->CreateChild("New").AddComponent<Image>().SetColor({9, 200, 9, 255});
  partial.engine.RunFrame();
  const RectF mask = partial.canvas.PixelsAround(*partial.viewport);
  // Compared exactly: a larger area would waste drawing, a smaller one leave old pixels inside the
  // mask.
  EXPECT_EQ(partial.lastArea.x, mask.x);
  EXPECT_EQ(partial.lastArea.y, mask.y);
  EXPECT_EQ(partial.lastArea.width, mask.width);
  EXPECT_EQ(partial.lastArea.height, mask.height);
  EXPECT_LT(mask.width * mask.height, 108 * 192 / 2);

  Masked full(sdl::SdlRenderDevice::Offscreen(108, 192));
  // The same edits as above, made before the first frame, so this picture comes from one whole
  // drawing.
  full.content->Transform().SetAnchoredPosition({0, -23});
  full.content->CreateChild("New").AddComponent<Image>().SetColor({9, 200, 9, 255});
  full.engine.RunFrame();
  EXPECT_EQ(partial.Png("velm-masked-a.png"), full.Png("velm-masked-b.png"));

  partial.viewport->Transform().SetAnchoredPosition({0, 4});
  partial.engine.RunFrame();
  EXPECT_LT(partial.lastArea.width, 0) << "the mask itself moved";
  // The move was drawn in the frame before, so a whole frame now can only come from turning the
  // mask off.
  partial.viewport->GetComponent<RectMask>()->SetEnabled(false);
  partial.engine.RunFrame();
  EXPECT_LT(partial.lastArea.width, 0) << "without its mask the list may draw anywhere";
}

}  // namespace
}  // namespace engine::ui
