/*
 * Supplies the gallery pages that show one small sample graph in several layouts.
 * GalleryRouteGraphPages pairs each output file name with a function, and nothing is built until
 * that function is called with a root node and a device. Page then does the work: a background, a
 * heading and, in the area below, a timeline view that is given the sample data and built with the
 * layout of that page.
 */
#include "GalleryRouteMap.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/graph/TimelineView.h"
#include "game/ui/timeline/RouteMapStyle.h"

namespace {

using Timeline3::Align;
using Timeline3::LinkKind;
using Timeline3::LinkLineType;

// A root with three children, children shared by two parents, a node with three parents and a
// smaller box.
constexpr const char* kSample =
    "number|children|size|offset|align\n"
    "1|2,3,4|||\n2|5|||\n3|5,6|||\n4|6,7|||\n5|8|||\n6|8|||\n7|8,9|||\n8||||\n9||150,120||\n";

constexpr float kHeadingHeight = 160;

void Page(engine::Node& root, engine::RenderDevice& device, const std::string& title, bool horizontal, Align align,
          LinkLineType links, LinkKind kind) {
  engine::Node& page = root.CreateChild("Page");
  page.Transform().SetStretch();
  page.AddComponent<engine::ui::Image>().SetColor(vantor::ui::RouteMapPageColour());
  engine::Node& heading = root.CreateChild("Heading");
  // Anchored to both top corners, so the width follows the page and the size delta sets only the
  // height.
  heading.Transform().SetAnchors({0, 1}, {1, 1});
  heading.Transform().SetPivot({0.5f, 1});
  heading.Transform().SetSizeDelta({0, kHeadingHeight});
  heading.AddComponent<engine::ui::Image>().SetColor({40, 44, 60, 255});
  engine::Node& label = heading.CreateChild("Label");
  label.Transform().SetStretch();
  engine::ui::AddLabel(label, 48, {255, 255, 255, 255}).SetText(title);

  engine::Node& area = root.CreateChild("Graph");
  area.Transform().SetStretch();
  // Together with the shift below, which is half the heading or 80 units down, this leaves 20
  // units free on every side: the area starts 180 from the top, 20 under the heading.
  area.Transform().SetSizeDelta({-40, -kHeadingHeight - 40});
  area.Transform().SetAnchoredPosition({0, -kHeadingHeight / 2});
  Timeline3::GraphStyle style = vantor::ui::RouteMapGraphStyle(&device, kind);
  style.fontSize = 30;
  style.labelPadding = 16;
  style.lineThickness = 6;
  auto& view = Timeline3::TimelineView::Create(area, Timeline3::MakeGraphTemplates(style));
  // The data has to be set before Build runs at the end, since the graph is made from it.
  view.SetNodeDataFile(kSample, "gallery sample");
  // Smaller cells than the route map's, so the whole graph fits the page at reading size (texts
  // are not scaled with their parents, so the view is not shrunk instead).
  Timeline3::Configuration config = vantor::ui::RouteMapConfiguration();
  config.Init(190, 190, 80, 80, align, horizontal, true, true, links, 0, Timeline3::EndPointPosType::Out, 20, 20,
              false);
  (void)view.Build(config);
}

}  // namespace

std::vector<GalleryRouteGraphPage> GalleryRouteGraphPages() {
  struct Variant {
    const char* file;
    const char* title;
    bool horizontal;
    Align align;
    LinkLineType links;
    LinkKind kind;
  };
  const Variant variants[] = {
      {"route_graph_horizontal_top_bent.png", "Route graph: horizontal, top, bent", true, Align::Top,
       LinkLineType::Bent, LinkKind::Skinned},
      {"route_graph_horizontal_center_straight.png", "Route graph: horizontal, center, straight", true,
       Align::Center, LinkLineType::Straight, LinkKind::Skinned},
      {"route_graph_vertical_bottom_bent.png", "Route graph: vertical, bottom, bent", false, Align::Bottom,
       LinkLineType::Bent, LinkKind::Skinned},
      {"route_graph_vertical_top_plain.png", "Route graph: vertical, top, plain bars", false, Align::Top,
       LinkLineType::Bent, LinkKind::Plain},
  };
  std::vector<GalleryRouteGraphPage> pages;
  for (const Variant& v : variants) {
    // v is captured by value because variants is gone once this function returns. Its title points
    // to a literal and stays valid.
    pages.push_back({v.file, [v](engine::Node& root, engine::RenderDevice& device) {
                       Page(root, device, v.title, v.horizontal, v.align, v.links, v.kind);
                     }});
  }
  return pages;
}
