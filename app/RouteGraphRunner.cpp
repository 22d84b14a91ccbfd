/*
 * Lays out one route graph node file and writes its layout, its picture or both, as asked, without
 * starting the game. ParseRouteGraphFlag fills a RouteGraphOptions one flag at a time, and
 * RunRouteGraph then carries it out. The run parses the file's text once to size the canvas and
 * the picture, sets up an engine on the null platform with a manual clock, and has a TimelineView
 * build the graph from the same text. Each failure is reported on err and ends in status 1.
 */
#include "RouteGraphRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/FileRead.h"
#include "engine/frame/Engine.h"
#include "engine/platform/null/NullPlatform.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/graph/GraphDump.h"
#include "game/graph/GraphLayout.h"
#include "game/graph/NodeColumns.h"
#include "game/graph/TimelineView.h"
#include "game/ui/timeline/RouteMapStyle.h"

namespace {

// The longest side of a picture sized to the canvas.
constexpr float kLongestPictureSide = 2000;

}  // namespace

bool RouteGraphFlagTakesValue(const std::string& flag) {
  return flag == "--route-graph" || flag == "--graph" || flag == "--graph-align" || flag == "--graph-links";
}

// Options are written only after the value has passed its test, so an error leaves them as they
// were. A null value is an error only for the flags that take one; --layout-dump ignores it.
engine::Result<bool> ParseRouteGraphFlag(const std::string& flag, const std::string* value, RouteGraphOptions& options) {
  if (flag == "--layout-dump") {
    options.layoutDump = true;
    return true;
  }
  if (!RouteGraphFlagTakesValue(flag)) return false;
  if (!value) return engine::Error{flag + " needs a value"};
  const std::string& v = *value;
  auto bad = [&](const char* expected) { return engine::Error{flag + " expects " + expected + ", got '" + v + "'"}; };
  if (flag == "--route-graph") {
    if (v.empty()) return engine::Error{"--route-graph needs a node file"};
    options.file = v;
  } else if (flag == "--graph") {
    if (v != "horizontal" && v != "vertical") return bad("horizontal or vertical");
    options.vertical = v == "vertical";
  } else if (flag == "--graph-align") {
    if (v == "top") {
      options.align = Timeline3::Align::Top;
    } else if (v == "center") {
      options.align = Timeline3::Align::Center;
    } else if (v == "bottom") {
      options.align = Timeline3::Align::Bottom;
    } else {
      return bad("top, center or bottom");
    }
  } else {
    // Only --graph-links is left here: the test near the top lets through just the four flags with
    // values.
    if (v != "bent" && v != "straight") return bad("bent or straight");
    options.links = v == "bent" ? Timeline3::LinkLineType::Bent : Timeline3::LinkLineType::Straight;
  }
  return true;
}

int RunRouteGraph(const RouteGraphOptions& options, const std::string& screenshot, int pictureWidth,
                  int pictureHeight, std::ostream& out, std::ostream& err) {
  auto text = engine::ReadWholeFile(options.file);
  if (!text) {
    err << "velm: " << text.ErrorMessage() << "\n";
    return 1;
  }
  Timeline3::Configuration config = vantor::ui::RouteMapConfiguration();
  config.IsHorizon = !options.vertical;
  config.ViewAlign = options.align;
  config.LinkLineType = options.links;

  // The canvas size first: the picture and the user-interface canvas are made to fit it.
  Timeline3::NodeFile file = Timeline3::ParseNodeFile(text.Value(), config);
  // The column search is handed the same error list, so Ok() is asked only after it and one run
  // can report the errors of both steps.
  const Timeline3::NodeColumns columns = Timeline3::SearchColumns(file.records, file.errors);
  if (!file.Ok()) {
    for (const Timeline3::NodeFileError& error : file.errors) err << options.file << ": " << error.Describe() << "\n";
    return 1;
  }
  size_t largest = 0;
  for (const auto& [column, members] : columns) largest = std::max(largest, members.size());
  const engine::Vec2 canvasSize =
      Timeline3::GraphCanvasSize(config, static_cast<int>(columns.size()), static_cast<int>(largest));
  if (pictureWidth <= 0 || pictureHeight <= 0) {
    // The scale shrinks but never enlarges: a 5000 x 1000 canvas gives 0.4 and a 2000 x 400
    // picture, while 800 x 600 stays as it is. The floor of 1 keeps a very thin side from rounding
    // to zero, as 10000 x 2 would (2 * 0.2 = 0.4).
    const float scale = std::min(1.0f, kLongestPictureSide / std::max(canvasSize.x, canvasSize.y));
    pictureWidth = std::max(1, static_cast<int>(std::lround(canvasSize.x * scale)));
    pictureHeight = std::max(1, static_cast<int>(std::lround(canvasSize.y * scale)));
  }

  std::unique_ptr<engine::RenderDevice> device;
  if (!screenshot.empty()) {
    device = engine::sdl::SdlRenderDevice::Offscreen(pictureWidth, pictureHeight);
    if (!device) {
      err << "velm: cannot make an offscreen picture of " << pictureWidth << "x" << pictureHeight << "\n";
      return 1;
    }
  }
  // Taken before device is moved into the platform below, which leaves the unique_ptr empty. It is
  // null when no screenshot was asked for, and then no frame is run.
  engine::RenderDevice* renderer = device.get();
  engine::DeviceFacts facts;
  facts.screenWidth = pictureWidth;
  facts.screenHeight = pictureHeight;
  facts.safeArea = {0, 0, pictureWidth, pictureHeight};
  engine::Engine engine(std::make_unique<engine::NullPlatform>(facts, std::move(device)),
                        std::make_unique<engine::ManualClock>());
  int status = 0;
  {
    engine::ui::Canvas canvas(engine, canvasSize);
    canvas.SetClearColor(vantor::ui::RouteMapPageColour());
    engine::Node& page = canvas.Root().CreateChild("Page");
    page.Transform().SetStretch();
    page.AddComponent<engine::ui::Image>().SetColor(vantor::ui::RouteMapPageColour());
    auto& view = Timeline3::TimelineView::Create(canvas.Root(), Timeline3::MakeGraphTemplates(vantor::ui::RouteMapGraphStyle(renderer)));
    view.SetNodeDataFile(std::move(text).Value(), options.file);
    engine::Status built = view.Build(config);
    if (!built) {
      err << "velm: " << built.ErrorMessage() << "\n";
      return 1;
    }
    // Needs only the built view, so a dump works without a renderer.
    if (options.layoutDump) out << Timeline3::DumpGraphLayout(view);
    if (renderer) {
      engine.RunFrames(2);
      canvas.DrawTree();
      renderer->Present();
      engine::Status saved = renderer->SavePNG(screenshot);
      if (!saved) {
        err << "velm: " << saved.ErrorMessage() << "\n";
        status = 1;
      }
    }
  }
  return status;
}
