/*
 * Shows the story's chapters as a scrolling chain of items, with a route map button in a header
 * above it. Build lays out the page and prepares the item templates; the first SetData makes the
 * chain from the Timeline table, and later calls refresh the same items in place. Items reach the
 * panels and the play history through services_, which forwards each tap to whatever is set at
 * that moment. On each appearance the tab compares the reached routes with those it last showed
 * and refreshes only on a change.
 */
#include "game/ui/timeline/TimelineUIComponent2.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/progress/DataManager.h"
#include "game/tables/Table.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/timeline/TimeLineRouteInfoUI.h"
#include "game/ui/timeline/TimeLineRoutePopUI.h"
#include "game/ui/timeline/TimelineUIComponent3.h"

namespace vantor::ui {

using vantor::util::DataManager;

TimelineUIComponent2& TimelineUIComponent2::Build(engine::Node& tabNode, const ScreenContext& context, TYPE type,
                                                  const TimelineLook& look) {
  auto& tab = tabNode.AddComponent<TimelineUIComponent2>(context);
  tab.m_TYPE = type;
  tab.look_ = look;
  tab.INI_POS_Y = look.firstItemY;

  engine::Node& page = tabNode.CreateChild("TimelinePage");
  page.Transform().SetStretch();
  page.AddComponent<engine::ui::Image>().SetColor(look.page);

  engine::Node& viewport = page.CreateChild("Viewport");
  viewport.Transform().SetStretch();
  viewport.Transform().SetSizeDelta({0, -look.headerHeight});
  // Moving the shortened viewport down by half the header keeps its bottom edge on the page's.
  // With a header of 170 it loses 170 in height and its centre drops by 85, so its top ends just
  // under the header.
  viewport.Transform().SetAnchoredPosition({0, -look.headerHeight / 2});
  viewport.AddComponent<engine::ui::RectMask>();
  // A clear backdrop so drags that start between the items still scroll the chain.
  viewport.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
  tab.scrollRect = &viewport.AddComponent<engine::ui::ScrollRect>();
  tab.m_Viewport_Content = &viewport.CreateChild("Content");
  tab.scrollRect->SetContent(tab.m_Viewport_Content);

  engine::Node& header = page.CreateChild("Header");
  PlaceTopRow(header, 0, look.headerHeight);
  AddPicture(header, look.header);
  engine::Node& routeMap = header.CreateChild("RouteMapButton");
  PlaceAt(routeMap, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 116});
  auto& routeMapImage = routeMap.AddComponent<engine::ui::Image>();
  routeMapImage.SetColor(look.accent);
  tab.routeMapButton = &AddButton(routeMap, routeMapImage, UIExtension::TransitionType::Scale | UIExtension::TransitionType::Sound);
  engine::Node& label = routeMap.CreateChild("Label");
  label.Transform().SetStretch();
  tab.routeMapButton->text = &AddCollectionLabel(label, 46, look.onDark, engine::text::TextAlignment::MiddleCenter);
  // openRouteMap is looked up at the tap, not captured now, because it is assigned after Build.
  tab.routeMapButton->OnClick().AddListener([&tab] {
    if (tab.openRouteMap) tab.openRouteMap();
  });

  // Points into the tab itself, and the templates below receive the address of services_, so the
  // tab must outlive the items made from them.
  tab.services_.context = &tab.context_;
  tab.services_.openCheckpoints = [&tab](int chapter) {
    // Without a panel, either not set yet or already destroyed, the tap does nothing.
    if (TimeLineRoutePopUI* list = tab.CheckpointList()) list->Show(chapter);
  };
  tab.services_.openRoute = [&tab](const ::Route& route) {
    if (TimeLineRouteInfoUI* info = tab.RouteInfo()) info->Show(route);
  };
  tab.services_.openPlayHistory = [&tab](int chapter) {
    if (tab.openPlayHistory) tab.openPlayHistory(chapter);
  };
  using Column = TimeLineChapterItem::Column;
  tab.m_SingleTypeItemTemplate = TimeLineChapterItem::MakeTemplate(Column::Single, look, &tab.services_);
  tab.m_LeftItemTemplate = TimeLineChapterItem::MakeTemplate(Column::Left, look, &tab.services_);
  tab.m_RightItemTemplate = TimeLineChapterItem::MakeTemplate(Column::Right, look, &tab.services_);
  // The tab starts hidden; Initialize hides it again after filling it.
  tabNode.SetActive(false);
  return tab;
}

// Kept as handles since the panels live under another part of the node tree; the getters give null
// once a panel is destroyed.
void TimelineUIComponent2::SetPanels(TimeLineRoutePopUI* checkpoints, TimeLineRouteInfoUI* routeInfo) {
  checkpoints_ = engine::ComponentHandle<TimeLineRoutePopUI>(checkpoints);
  routeInfo_ = engine::ComponentHandle<TimeLineRouteInfoUI>(routeInfo);
}

TimeLineRoutePopUI* TimelineUIComponent2::CheckpointList() const { return checkpoints_.Get(); }
TimeLineRouteInfoUI* TimelineUIComponent2::RouteInfo() const { return routeInfo_.Get(); }

void TimelineUIComponent2::Initialize() {
  if (routeMapButton && routeMapButton->text) routeMapButton->text->SetText(LangText(TimelineUIComponent3::kTitleString));
  SetData();
  // The items' texts exist now: the language's font reaches them too.
  RefreshFont(context_, GetNode(), appliedFont_);
  GetNode().SetActive(false);
}

void TimelineUIComponent2::SetData() {
  // Recorded before the items are filled, so OnComponentAppears later compares against the state
  // the chain was drawn from.
  reachedRoutes_ = ReachedRoutes();
  // An empty list means that no chain has been built, or that the table had no records; either way
  // it is built now.
  if (m_ItemList.empty()) {
    DoBuildChain();
    return;
  }
  // Counts refreshes in place; building the chain is not counted.
  ++refreshes_;
  for (TimeLineChapterItem* item : m_ItemList) item->SetData();
}

void TimelineUIComponent2::DoBuildChain() {
  // The first item has no predecessor, so it connects to NONE.
  int preType = static_cast<int>(TimeLine_Type::NONE);
  // TEMP_POS_Y is the running offset without the lead-in, which is added for each item. With
  // INI_POS_Y at -40 and items 620 high, the first two stand at -40 and -660, and the content
  // height is 40 + 2 * 620 = 1280.
  TEMP_POS_Y = 0;
  // The lead-in above the first item is counted once, so the last item can be scrolled into view.
  float height = -INI_POS_Y;
  for (const ::Timeline& record : Table::Timeline) {
    const bool right = record.type == static_cast<int>(TimeLine_Type::RIGHT);
    // RIGHT is tested first, so a right-hand record keeps its column even in TYPE2; the type only
    // chooses between the single and the left template for the rest.
    const engine::NodeTemplate& made = right              ? m_RightItemTemplate
                                       : m_TYPE == TYPE::TYPE2 ? m_SingleTypeItemTemplate
                                                               : m_LeftItemTemplate;
    engine::Node& node = m_Viewport_Content->AddChild(made.Instantiate());
    auto* item = node.GetComponent<TimeLineChapterItem>();
    item->Initialize(TEMP_POS_Y + INI_POS_Y, record);
    // Needs the previous record's type, so preType moves on only at the end of the round.
    item->SetConnect(preType);
    TEMP_POS_Y -= item->GetHeight();
    height += item->GetHeight();
    scrollRect->SetContentHeight(height);
    m_ItemList.push_back(item);
    preType = record.type;
  }
  // With no records the loop never set a height, so the lead-in is dropped and there is nothing to
  // scroll.
  if (m_ItemList.empty()) scrollRect->SetContentHeight(0);
}

void TimelineUIComponent2::OnComponentAppears() {
  TabUIComponent::OnComponentAppears();
  const bool flagged = DataManager::RouteUpdated();
  // The flag alone would miss a route state that changed without raising it; the comparison
  // catches that case.
  if (flagged || ReachedRoutes() != reachedRoutes_) {
    // Lowered once seen, otherwise each later appearance would refresh the chain again.
    if (flagged) DataManager::SetRouteUpdated(false);
    SetData();
  }
}

// One character per route in table order: with three routes of which the first and third are
// reached, the result is "101". Comparing two such strings shows a change in either direction,
// including a route that is no longer reached.
std::string TimelineUIComponent2::ReachedRoutes() {
  std::string reached;
  for (const ::Route& route : Table::Route) reached.push_back(DataManager::GetRouteState(route.num) ? '1' : '0');
  return reached;
}

}  // namespace vantor::ui
