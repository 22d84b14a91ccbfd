#include "game/ui/timeline/TimelineUIComponent3.h"

#include "game/ui/SkinPicture.h"

#include <algorithm>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/resource/ContentFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/localisation/FontManager.h"
#include "game/localisation/StringTable.h"
#include "game/ui/Button.h"
#include "game/ui/timeline/RouteMapProgress.h"
#include "game/ui/timeline/RouteMapStyle.h"

namespace vantor::ui {
namespace {

constexpr float kHeaderHeight = 160;
constexpr engine::Color kHeader{40, 44, 60, 255};
constexpr engine::Color kWhite{255, 255, 255, 255};

// The colours of the three kinds of node: box and ink.
struct KindColours {
  engine::Color box;
  engine::Color ink;
};
KindColours ColoursOf(RouteMapNodeKind kind) {
  switch (kind) {
    case RouteMapNodeKind::Chapter: return {{88, 118, 226, 255}, kWhite};
    case RouteMapNodeKind::Route: return {{92, 168, 140, 255}, kWhite};
    case RouteMapNodeKind::Ending: return {{255, 226, 92, 255}, {40, 44, 60, 255}};
    case RouteMapNodeKind::Unknown: break;
  }
  return {{200, 204, 214, 255}, {40, 44, 60, 255}};
}

void PlaceTopLeft(engine::Node& n, engine::Rect r) {
  engine::RectTransform& t = n.Transform();
  t.SetAnchors({0, 1}, {0, 1});
  t.SetPivot({0, 1});
  t.SetAnchoredPosition({r.x, -r.y});
  t.SetSizeDelta({r.width, r.height});
}

}  // namespace

TimelineUIComponent3& TimelineUIComponent3::Build(engine::Node& parent, const ScreenContext& context) {
  engine::Node& root = parent.CreateChild("TimelineUIComponent3");
  root.Transform().SetStretch();
  // The backdrop takes every tap, so nothing behind the page reacts while it shows.
  root.AddComponent<engine::ui::Image>().SetColor(RouteMapPageColour());

  engine::Node& viewport = root.CreateChild("Viewport");
  viewport.Transform().SetStretch();
  viewport.Transform().SetSizeDelta({0, -kHeaderHeight});
  viewport.Transform().SetAnchoredPosition({0, -kHeaderHeight / 2});
  viewport.AddComponent<engine::ui::Image>().SetColor(RouteMapPageColour());
  viewport.AddComponent<engine::ui::RectMask>();
  auto& scroll = viewport.AddComponent<engine::ui::ScrollRect>();
  scroll.SetHorizontal(true);
  engine::Node& content = viewport.CreateChild("Content");
  scroll.SetContent(&content);

  engine::Node& header = root.CreateChild("Header");
  header.Transform().SetAnchors({0, 1}, {1, 1});
  header.Transform().SetPivot({0.5f, 1});
  header.Transform().SetSizeDelta({0, kHeaderHeight});
  header.AddComponent<engine::ui::Image>().SetColor(kHeader);
  engine::Node& title = header.CreateChild("Title");
  title.Transform().SetStretch();
  engine::ui::AddLabel(title, 56, kWhite).SetText(Manager::StringTable().Lang(kTitleString).content);
  engine::Node& back = header.CreateChild("BackButton");
  PlaceTopLeft(back, {10, 10, 140, 140});
  // The skin's back arrow (white, so the button's colour states show on it).
  auto& backImage = vantor::UIExtension::SkinPicture(back, "UI/ic_back", {255, 255, 255, 255}, {92, 120, 220, 255});
  backImage.SetPreserveAspect(true);
  auto& backButton = back.AddComponent<vantor::UIExtension::Button>();

  auto& page = root.AddComponent<TimelineUIComponent3>();
  page.fonts_ = context.fonts;
  page.scrollRect = &scroll;
  page.m_Viewport_Content = &content;
  page.m_Timelineview = &Timeline3::TimelineView::Create(
      content, Timeline3::MakeGraphTemplates(RouteMapGraphStyle(context.engine.GetPlatform().Renderer())));
  backButton.OnClick().AddListener([handle = engine::ComponentHandle<TimelineUIComponent3>(&page)] {
    if (TimelineUIComponent3* p = handle.Get()) p->Close();
  });
  root.SetActive(false);
  return page;
}

void TimelineUIComponent3::Start() { DoBuildView(); }

void TimelineUIComponent3::Initialize(GameUIComponent&) { Close(); }

bool TimelineUIComponent3::OnEscClick() {
  if (!IsOpen()) return false;
  Close();
  return true;
}

void TimelineUIComponent3::DoBuildView() {
  if (built_ || !m_Timelineview) return;
  built_ = true;
  const std::string path = nodeFilePath_.empty() ? engine::ContentPath(kNodeFile) : nodeFilePath_;
  auto text = engine::ReadWholeFile(path);
  if (!text) {
    loadStatus_ = engine::Error{text.ErrorMessage()};
    engine::Log::Error("route map: ", loadStatus_.ErrorMessage());
    return;
  }
  m_Timelineview->SetNodeDataFile(std::move(text).Value(), path);
  auto decorate = [this](Timeline3::Node& box) { DoDecorate(box); };
  m_Timelineview->SetBoxDecorator(decorate);
  auto filter = [this](const Timeline3::Node& parent, const Timeline3::Node& child) {
    return revealed_.contains(parent.data.index()) && revealed_.contains(child.data.index());
  };
  m_Timelineview->SetLinkFilter(filter);
  loadStatus_ = m_Timelineview->Build(RouteMapConfiguration());
  if (!loadStatus_) engine::Log::Error("route map: ", loadStatus_.ErrorMessage());
  DoSizeContent();
}

void TimelineUIComponent3::Show() {
  GetNode().SetActive(true);
  DoBuildView();
  revealed_ = ReachedRouteMapNodes(m_Timelineview ? m_Timelineview->NodeDataList() : std::vector<Timeline3::NodeData>{});
  if (m_Timelineview && loadStatus_) m_Timelineview->DoDrawNode(m_Timelineview->viewAlign());
  if (fonts_) fonts_->ChangeTextFont(&GetNode());
  DoScrollToFurthest();
}

void TimelineUIComponent3::DoDecorate(Timeline3::Node& box) const {
  const int number = box.data.index();
  const bool shown = revealed_.contains(number);
  box.GetNode().SetActive(shown);
  if (!shown) return;
  const KindColours colours = ColoursOf(RouteMapKindOf(number));
  if (auto* image = box.GetNode().GetComponent<engine::ui::Image>()) image->SetColor(colours.box);
  if (box.label) {
    box.label->SetColor(colours.ink);
    box.label->SetText(RouteMapTitleOf(number));
  }
}

void TimelineUIComponent3::DoSizeContent() {
  if (!scrollRect || !m_Viewport_Content || !m_Timelineview) return;
  // At least as large as the viewport, so a small map sits in the middle of the page.
  const engine::Vec2 canvas = m_Timelineview->NodeCanvasSize();
  scrollRect->SetContentWidth(std::max(canvas.x, scrollRect->ViewportWidth()));
  scrollRect->SetContentHeight(std::max(canvas.y, scrollRect->ViewportHeight()));
}

void TimelineUIComponent3::DoScrollToFurthest() {
  if (!scrollRect || !m_Timelineview) return;
  const Timeline3::Node* furthest = nullptr;
  for (const Timeline3::Node* box : m_Timelineview->NodeContainer()) {
    if (!revealed_.contains(box->data.index())) continue;
    if (!furthest || box->data.groupIndex() > furthest->data.groupIndex()) furthest = box;
  }
  if (!furthest) {
    scrollRect->SetHorizontalScrollPosition(0);
    scrollRect->SetScrollPosition(0);
    return;
  }
  // The box's place in the content (the view sits at the content's centre), centred in the viewport.
  const engine::Vec2 p = furthest->anchoredPosition;
  scrollRect->SetHorizontalScrollPosition(scrollRect->ContentWidth() / 2 + p.x - scrollRect->ViewportWidth() / 2);
  scrollRect->SetScrollPosition(scrollRect->ContentHeight() / 2 - p.y - scrollRect->ViewportHeight() / 2);
  savedScrollPosition = {scrollRect->HorizontalScrollPosition(), scrollRect->ScrollPosition()};
}

}  // namespace vantor::ui
