// The frame statistics: every frame recorded with its draw calls, percentiles, and the file.
#include "engine/frame/FrameRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"

namespace {

TEST(FrameRecorder, RecordsEveryFrameAndWritesThemWithASummary) {
  engine::Engine engine(
      std::make_unique<engine::NullPlatform>(engine::DeviceFacts{}, engine::sdl::SdlRenderDevice::Offscreen(8, 8)),
      std::make_unique<engine::ManualClock>());
  // Two fills per drawn frame give the draw-call count of 2 expected below.
  engine.AddPhaseHandler(engine::FramePhase::Draw, [&engine] {
    engine::RenderDevice* device = engine.GetPlatform().Renderer();
    device->FillRect({0, 0, 4, 4}, {});
    device->FillRect({4, 4, 4, 4}, {});
  });
  engine::FrameRecorder recorder;
  engine.SetFrameRecorder(&recorder);
  // Nothing asks for a redraw after the first of these frames, so samples 1 and 2 are undrawn; the
  // requested redraw makes sample 3 the second drawn one, which gives "frames 4 drawn 2" in the
  // file.
  engine.RunFrames(3);
  engine.RequestRedraw();
  engine.RunFrame();
  // Detached before the fifth frame, so that frame must add no sample.
  engine.SetFrameRecorder(nullptr);
  engine.RunFrame();
  ASSERT_EQ(recorder.Samples().size(), 4u);
  EXPECT_TRUE(recorder.Samples()[0].drawn);
  EXPECT_EQ(recorder.Samples()[0].drawCalls, 2u);
  EXPECT_FALSE(recorder.Samples()[1].drawn) << "nothing changed";
  EXPECT_EQ(recorder.Samples()[3].drawCalls, 2u);
  for (const auto& s : recorder.Samples()) {
    EXPECT_GE(s.workNanos, 0);
    EXPECT_LE(s.drawNanos, s.workNanos) << "the draw phase is part of the work";
    if (!s.drawn) {
      EXPECT_EQ(s.drawNanos, 0);
    }
  }
  // Real timings vary from run to run, so just the order of the percentiles can be checked.
  EXPECT_LE(recorder.WorkPercentile(0.5), recorder.WorkPercentile(0.99));

  const auto path = std::filesystem::temp_directory_path() / "velm-frame-stats.tsv";
  ASSERT_TRUE(recorder.Write(path.string()).Ok());
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  EXPECT_NE(text.str().find("# frames 4 drawn 2\n"), std::string::npos) << text.str();
  // The "1" and tab after the line break tie the first data row to frame number 1, directly under
  // the column names.
  EXPECT_NE(text.str().find("frame\tstart_ns\twork_ns\tpresent_ns\tdraw_calls\ttexture_bytes\tdraw_ns\n1\t"), std::string::npos);

  // The parent folder does not exist, so the write has to fail, and the message has to name the
  // file.
  const auto folder = std::filesystem::temp_directory_path() / "velm-no-such-folder" / "stats.tsv";
  auto failed = recorder.Write(folder.string());
  ASSERT_FALSE(failed.Ok());
  EXPECT_NE(failed.ErrorMessage().find("stats.tsv"), std::string::npos);
}

}  // namespace
