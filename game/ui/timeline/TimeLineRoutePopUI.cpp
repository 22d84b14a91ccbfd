/*
 * Lists one chapter's checkpoints in a sliding panel and remakes the rows on each opening, so they
 * reflect the routes reached by then. Show drives the whole sequence: drop old rows, build new
 * ones from the table, apply the font, scroll to the top, slide in. SetData and ClearData share
 * the list of row pointers, which must match the rows under the scroll content. Hooks are read by
 * the rows at the moment of a tap, so they can be set after Build.
 */
#include "game/ui/timeline/TimeLineRoutePopUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/media/SoundManager.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/shell/SidePanelSlide.h"
#include "game/ui/timeline/TimeLineRouteItem.h"

namespace vantor::ui {

using vantor::global::Define;

TimeLineRoutePopUI& TimeLineRoutePopUI::Build(engine::Node& parent, const ScreenContext& context, const TimelineLook& look) {
  DetailPanelFrame frame = BuildDetailPanelFrame(parent, "TimeLineRoutePopUI");
  auto& panel = frame.root->AddComponent<TimeLineRoutePopUI>(context);
  panel.slide_ = frame.slide;
  panel.m_closeBtn = frame.closeButton;
  panel.m_closeBtn->OnClick().AddListener([&panel] { panel.Close(); });
  // Both spacings are copied from look before any row is made, because SetData places rows by
  // them.
  panel.INI_POS_Y = look.checkpointFirstY;
  panel.PADDING_Y = look.checkpointPadding;

  engine::Node& title = frame.root->Find("TopBar")->CreateChild("Title");
  title.Transform().SetStretch();
  title.Transform().SetSizeDelta({-360, 0});
  panel.m_Title_txt = &AddCollectionLabel(title, collection_look::kTitleSize, collection_look::kOnBar,
                                          engine::text::TextAlignment::MiddleCenter);

  engine::Node& viewport = frame.body->CreateChild("Viewport");
  viewport.Transform().SetStretch();
  viewport.AddComponent<engine::ui::RectMask>();
  // A fully clear image behind the rows, as in the timeline tab, so that drags starting in the
  // gaps still scroll the list.
  viewport.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
  panel.scrollRect = &viewport.AddComponent<engine::ui::ScrollRect>();
  panel.scrollRect->SetContent(&viewport.CreateChild("Content"));
  // The template keeps the panel's address and passes it to each row, so the panel must stay where
  // it is while rows exist.
  panel.m_routeItemTemplate = TimeLineRouteItem::MakeTemplate(look, &panel);
  // Comes last because Initialize uses the slide without a null check and writes the title label
  // made above.
  panel.Initialize();
  return panel;
}

void TimeLineRoutePopUI::Initialize(GameUIComponent&) { Initialize(); }

void TimeLineRoutePopUI::Initialize() {
  slide_->HideNow();
  ClearData();
  TEMP_POS_Y = 0;
  if (m_Title_txt) m_Title_txt->SetText(LangText(Define::CHECK_POINT_POP_TITLE));
}

void TimeLineRoutePopUI::Show(int chapterId) {
  m_Chapter = chapterId;
  // SetData only appends, so without this a second Show would put the new rows on top of the old
  // ones.
  ClearData();
  SetData();
  // Must follow SetData, which forgets the applied font so that this call also reaches the new
  // rows.
  RefreshFont(context_, GetNode(), appliedFont_);
  if (m_Title_txt) m_Title_txt->SetText(LangText(Define::CHECK_POINT_POP_TITLE));
  scrollRect->SetScrollPosition(0);
  slide_->SlideIn();
}

// Rows run downwards, so positions fall while the content height grows. With a first offset of
// -20, rows 200 high and a padding of 60, three rows stand at -20, -280 and -540 and the content
// is 3 * 260 = 780 high. A chapter without checkpoints leaves the height at 0.
void TimeLineRoutePopUI::SetData() {
  TEMP_POS_Y = 0;
  scrollRect->SetContentHeight(0);
  engine::Node& content = *scrollRect->Content();
  for (const ::Checkpoint& checkpoint : DataBaseManager::Ins().GetCheckpoints(m_Chapter)) {
    engine::Node& node = content.AddChild(m_routeItemTemplate.Instantiate());
    // The size is read before the row is added, so names count from 1: CheckpointItem1,
    // CheckpointItem2.
    node.SetName("CheckpointItem" + std::to_string(m_routeItemList.size() + 1));
    auto* item = node.GetComponent<TimeLineRouteItem>();
    item->Initialize(TEMP_POS_Y + INI_POS_Y, checkpoint);
    TEMP_POS_Y -= item->GetHeight() + PADDING_Y;
    scrollRect->SetContentHeight(scrollRect->ContentHeight() + item->GetHeight() + PADDING_Y);
    m_routeItemList.push_back(item);
  }
  // A font applied before these items existed must reach them too.
  appliedFont_.clear();
}

// The nodes belong to the scroll content and the vector merely points at their components, so it
// is emptied right away to keep no pointer to a destroyed row. Calling this with no rows does
// nothing.
void TimeLineRoutePopUI::ClearData() {
  for (TimeLineRouteItem* item : m_routeItemList) item->GetNode().Destroy();
  m_routeItemList.clear();
}

void TimeLineRoutePopUI::Close() {
  if (!slide_->IsVisible()) return;
  vantor::media::SoundManager::Click();
  // The content height is left as it is here; the next SetData starts it from 0 again.
  ClearData();
  slide_->SlideOut();
}

bool TimeLineRoutePopUI::OnEscClick() {
  if (!slide_->IsVisible()) return false;
  Close();
  return true;
}

bool TimeLineRoutePopUI::IsOpen() const { return slide_->IsOpen(); }

}  // namespace vantor::ui
