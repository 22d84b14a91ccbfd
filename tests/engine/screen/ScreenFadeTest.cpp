/*
 * Checks the full-screen fade: its timing, its colour presets and the pixels it draws. A
 * ScreenFade is built on an engine and advances as that engine runs frames, here on a manual clock
 * at 60 frames per second, so durations turn into exact frame counts. Coverage runs from 0,
 * nothing hidden, to 1, all hidden. Presets come from a list set directly or from JSON files in a
 * folder under the content folder.
 */
#include "engine/screen/ScreenFade.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/frame/Clock.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/resource/ContentFolder.h"
#include "engine/resource/ImageFile.h"

namespace {

using engine::Color;
using engine::screen::FadePreset;
using engine::screen::FadePresetList;
using engine::screen::ScreenFade;

// Without a renderer the engine runs headless, which is enough for the tests that look only at
// timing and colour.
std::unique_ptr<engine::Engine> MakeEngine(std::unique_ptr<engine::RenderDevice> renderer = nullptr) {
  return std::make_unique<engine::Engine>(
      std::make_unique<engine::NullPlatform>(engine::DeviceFacts{}, std::move(renderer)),
      std::make_unique<engine::ManualClock>(60));
}

// Frames run until onComplete was called; 0 when it never was within the limit.
int FramesUntil(engine::Engine& e, const bool& flag, int limit = 600) {
  // The flag is taken by reference because the completion callback changes it during RunFrame.
  // Counting from 1 leaves 0 free to mean never.
  for (int frame = 1; frame <= limit; ++frame) {
    e.RunFrame();
    if (flag) return frame;
  }
  return 0;
}

TEST(ScreenFade, CompletesAfterItsTimeOnTheManualClock) {
  struct Case {
    float time;
    bool out;
    int frames;  // frames after the call until completion, at 60 per second
  };
  // Frames are time times 60, so 0.5 s takes 30. A time of zero still takes one frame, because
  // completion never comes inside the call itself.
  const Case cases[] = {{0.5f, true, 30}, {1.0f, false, 60}, {0.0f, true, 1}, {0.0f, false, 1}, {3.0f, true, 180}};
  for (const Case& c : cases) {
    auto e = MakeEngine();
    ScreenFade fade(*e);
    e->RunFrame();  // calls come from inside a running game
    bool done = false;
    auto onDone = [&done] { done = true; };
    const float duration = c.out ? fade.FadeOut(c.time, Color{0, 0, 0, 255}, onDone)
                                 : fade.FadeIn(c.time, Color{0, 0, 0, 255}, onDone);
    EXPECT_EQ(duration, c.time);
    EXPECT_TRUE(fade.IsFading());
    EXPECT_FALSE(done) << "never in the same frame";
    EXPECT_EQ(FramesUntil(*e, done), c.frames) << "time " << c.time;
    EXPECT_FALSE(fade.IsFading());
    // The end values are compared exactly: a finished fade must land on 1 or 0, not merely near
    // it.
    EXPECT_EQ(fade.Coverage(), c.out ? 1.0f : 0.0f);
  }
}

TEST(ScreenFade, CoverageFollowsTimeAndAFadeInUncovers) {
  auto e = MakeEngine();
  ScreenFade fade(*e);
  e->RunFrame();
  int completions = 0;
  fade.FadeOut(1.0f, Color{0, 0, 0, 255}, [&] { ++completions; });
  // 30 of the 60 frames give a coverage of 0.5. The 40 that follow run past the end, which shows
  // that the callback comes once and the coverage holds.
  e->RunFrames(30);
  EXPECT_NEAR(fade.Coverage(), 0.5f, 1e-4);
  EXPECT_EQ(e->IdleBudget(), std::optional<int64_t>(0)) << "a running fade keeps the loop awake";
  e->RunFrames(40);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(fade.Coverage(), 1.0f) << "stays covered after a fade-out";

  // Starts from full coverage and lasts 30 frames, so 15 frames bring it back to one half.
  fade.FadeIn(0.5f, fade.CurrentColor(), [&] { ++completions; });
  e->RunFrames(15);
  EXPECT_NEAR(fade.Coverage(), 0.5f, 1e-4);
  e->RunFrames(20);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(fade.Coverage(), 0.0f);
}

TEST(ScreenFade, ANewFadeTakesOverAndDropsTheReplacedCompletion) {
  auto e = MakeEngine();
  ScreenFade fade(*e);
  e->RunFrame();
  bool first = false, second = false;
  fade.FadeOut(1.0f, Color{0, 0, 0, 255}, [&] { first = true; });
  e->RunFrames(30);
  // The first fade has reached 0.5 and the new one takes its whole second from there to 0. After
  // 30 frames that is 0.25; starting again from full coverage would give 0.5.
  fade.FadeIn(1.0f, fade.CurrentColor(), [&] { second = true; });
  e->RunFrames(30);
  EXPECT_NEAR(fade.Coverage(), 0.25f, 1e-3) << "from where the first fade was";
  // By now 100 frames have passed since the first fade began, well beyond its 60, so its callback
  // would have come if it had been kept.
  e->RunFrames(40);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST(ScreenFade, PresetsChooseTheColourByIndex) {
  FadePresetList presets;
  presets.Add(FadePreset{"0_black", 1.0f, Color{0, 0, 0, 255}});
  presets.Add(FadePreset{"1_white", 2.0f, Color{255, 255, 255, 255}});
  presets.Add(FadePreset{"2_red", 0.5f, Color{200, 0, 0, 255}});
  auto e = MakeEngine();
  ScreenFade fade(*e);
  fade.SetPresets(presets);

  struct Step {
    bool out;
    int id;
    Color expected;
  };
  // The steps build on each other, since a step that keeps the colour expects the one left by the
  // step before. No frame runs between them, so the colour must change within the call.
  const Step steps[] = {
      {true, 1, Color{255, 255, 255, 255}},  // fade-out applies the colour
      {false, 2, Color{255, 255, 255, 255}}, // fade-in keeps it
      {true, 5, Color{0, 0, 0, 255}},        // outside the list: preset 0
      {true, 2, Color{200, 0, 0, 255}},
      {true, -1, Color{200, 0, 0, 255}},     // -1 keeps every setting
  };
  for (const Step& s : steps) {
    const float duration = s.out ? fade.FadeOutPreset(s.id, 2.0f, nullptr) : fade.FadeInPreset(s.id, 2.0f, nullptr);
    EXPECT_EQ(duration, 2.0f) << "the caller's time wins over the preset's";
    EXPECT_EQ(fade.CurrentColor(), s.expected) << "preset " << s.id;
  }
}

TEST(ScreenFade, PresetFilesLoadInNameOrderAndBadOnesAreNamed) {
  std::random_device random;
  const auto root = std::filesystem::temp_directory_path() / ("velm-fade-" + std::to_string(random()));
  const auto folder = root / FadePresetList::kFolder;
  std::filesystem::create_directories(folder);
  // The files are written out of name order, so the check on index 0 shows that the list is sorted
  // by name. The index matters because callers choose presets by number.
  std::ofstream(folder / "1_White.json") << R"({"time": 2, "color": "#ffffff"})";
  std::ofstream(folder / "0_Black.json") << R"({"time": 0.5, "color": "#000000FF"})";
  std::ofstream(folder / "readme.txt") << "not a preset";

  const std::string previous = engine::ContentFolder();
  engine::SetContentFolder(root.string());
  auto e = MakeEngine();
  ScreenFade fade(*e);
  auto loaded = fade.LoadPresets();
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  ASSERT_EQ(fade.Presets().Count(), 2u);
  EXPECT_EQ(fade.Presets().At(0).name, "0_Black");
  EXPECT_EQ(fade.Presets().At(0).time, 0.5f);
  // "#ffffff" has no alpha digits and reads as fully opaque; the other file spells its alpha out
  // as FF.
  EXPECT_EQ(fade.Presets().At(1).color, (Color{255, 255, 255, 255}));

  // A colour name is not accepted. One bad file fails the whole load, and the two presets loaded
  // before stay in place.
  std::ofstream(folder / "2_Bad.json") << R"({"time": 1, "color": "black"})";
  auto bad = fade.LoadPresets();
  ASSERT_FALSE(bad.Ok());
  EXPECT_NE(bad.ErrorMessage().find("2_Bad.json"), std::string::npos) << bad.ErrorMessage();
  EXPECT_EQ(fade.Presets().Count(), 2u) << "a failed load keeps the presets";
  engine::SetContentFolder(previous);
  std::filesystem::remove_all(root);

  // Each text breaks one rule: a missing or negative time, a missing colour, five digits instead
  // of six, digits that are not hexadecimal, and text that is no JSON.
  const struct {
    const char* text;
    const char* mentions;
  } cases[] = {
      {R"({"color": "#000000"})", "\"time\""},
      {R"({"time": -1, "color": "#000000"})", "\"time\""},
      {R"({"time": 1})", "\"color\""},
      {R"({"time": 1, "color": "#00000"})", "#RRGGBB"},
      {R"({"time": 1, "color": "#0000zz"})", "#RRGGBB"},
      {R"(not json)", "not valid JSON"},
  };
  for (const auto& c : cases) {
    auto parsed = FadePresetList::Parse(c.text, "x", "Transition Data/x.json");
    ASSERT_FALSE(parsed.Ok()) << c.text;
    EXPECT_NE(parsed.ErrorMessage().find("Transition Data/x.json"), std::string::npos);
    EXPECT_NE(parsed.ErrorMessage().find(c.mentions), std::string::npos) << parsed.ErrorMessage();
  }
}

TEST(ScreenFade, TheBundledPresetsLoad) {
  const std::string previous = engine::ContentFolder();
  engine::SetContentFolder(VELM_TEST_DATA_DIR);
  // ContentPath depends on the current content folder, so the load must come before the folder is
  // put back. Restoring it ahead of the assertions keeps a failure here from affecting later
  // tests.
  auto presets = FadePresetList::LoadFolder(engine::ContentPath(FadePresetList::kFolder));
  engine::SetContentFolder(previous);
  ASSERT_TRUE(presets.Ok()) << presets.ErrorMessage();
  ASSERT_GE(presets.Value().Count(), 1u);
  EXPECT_EQ(presets.Value().At(0).color, (Color{0, 0, 0, 255})) << "preset 0, the scene flow's fade, is black";
}

TEST(ScreenFade, DrawsOverTheWholeScreen) {
  auto device = engine::sdl::SdlRenderDevice::Offscreen(20, 30);
  ASSERT_TRUE(device);
  // The engine takes ownership of the device, so this plain pointer is valid only while the engine
  // lives.
  engine::RenderDevice* raw = device.get();
  auto e = MakeEngine(std::move(device));
  // What the rest of the screen draws first.
  e->AddPhaseHandler(engine::FramePhase::Draw, [raw] { raw->Clear(Color{0, 0, 255, 255}); }, engine::Engine::kDrawOrderCanvas);
  ScreenFade fade(*e);
  e->RunFrame();
  fade.FadeOut(0.5f, Color{255, 0, 0, 255}, nullptr);
  // 15 of 30 frames cover half, so red over blue mixes to about 128 red and 127 blue, with a
  // tolerance of 3 for rounding.
  e->RunFrames(15);

  const auto file = std::filesystem::temp_directory_path() / ("velm-fade-" + std::to_string(std::random_device{}()) + ".png");
  // Reads one pixel by saving the screen as a PNG and loading it again. Pixels are 4 bytes each in
  // rows from the top: (19, 29) on a 20 wide image is pixel 599, the last one.
  auto read = [&](int x, int y) {
    EXPECT_TRUE(raw->SavePNG(file.string()).Ok());
    auto image = engine::ImageFile::Load(file.string());
    EXPECT_TRUE(image.Ok());
    const uint8_t* p = image.Value().rgba.data() + (static_cast<size_t>(y) * image.Value().width + x) * 4;
    return Color{p[0], p[1], p[2], p[3]};
  };
  const Color half = read(19, 29);
  EXPECT_NEAR(half.r, 128, 3);
  EXPECT_NEAR(half.b, 127, 3);
  e->RunFrames(20);
  // The fade is complete by now, and two opposite corners must be pure red, so nothing of the blue
  // shows through at the edges.
  EXPECT_EQ(read(0, 0), (Color{255, 0, 0, 255}));
  EXPECT_EQ(read(19, 29), (Color{255, 0, 0, 255}));
  std::filesystem::remove(file);
}

}  // namespace
