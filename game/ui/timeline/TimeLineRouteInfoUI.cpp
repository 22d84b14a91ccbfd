/*
 * Shows a single route's title and picture in a panel that slides over the timeline tab. Build
 * makes the nodes and hands the slide and the widgets to the component; Show then refills the same
 * widgets for each route before it starts the slide. The close button, a tap and the back key all
 * end in Close, and the slide's visibility decides whether there is anything to close.
 */
#include "game/ui/timeline/TimeLineRouteInfoUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/media/SoundManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/shell/SidePanelSlide.h"

namespace vantor::ui {

namespace look = collection_look;

TimeLineRouteInfoUI& TimeLineRouteInfoUI::Build(engine::Node& parent, const ScreenContext& context) {
  DetailPanelFrame frame = BuildDetailPanelFrame(parent, "TimeLineRouteInfoUI");
  auto& panel = frame.root->AddComponent<TimeLineRouteInfoUI>(context);
  panel.slide_ = frame.slide;
  panel.m_closeBtn = frame.closeButton;
  panel.m_closeBtn->OnClick().AddListener([&panel] { panel.Close(); });
  engine::Node& picture = frame.body->CreateChild("Picture");
  PlaceAt(picture, {0.5f, 1}, {0.5f, 1}, {0, -120}, {900, 500});
  panel.m_picture = &AddPicture(picture);
  panel.m_picture->SetPreserveAspect(true);
  engine::Node& text = frame.body->CreateChild("Title");
  PlaceTopRow(text, 680, 300, 90, 90);
  panel.m_text = &AddCollectionLabel(text, look::kTitleSize + 10, look::kInk, engine::text::TextAlignment::UpperCenter);
  return panel;
}

void TimeLineRouteInfoUI::Initialize(GameUIComponent&) { Initialize(); }

void TimeLineRouteInfoUI::Initialize() {
  // Close leaves this number alone, so ShownRoute still answers the last route after the panel has
  // gone; entering the game screen puts it back to 0.
  shownRoute_ = 0;
  slide_->HideNow();
}

void TimeLineRouteInfoUI::Show(const ::Route& route) {
  shownRoute_ = route.num;
  RefreshFont(context_, GetNode(), appliedFont_);
  m_text->SetText(LangText(route.titleID));
  // An imageID of 0 means the route has no picture, so no sprite is looked up.
  const engine::SpritePtr sprite = route.imageID != 0 ? SourceSprite(context_, route.imageID) : nullptr;
  m_picture->SetSprite(sprite);
  // Switched off without a sprite, so a route lacking a picture shows its title alone; the next
  // route with one switches the node on again.
  m_picture->GetNode().SetActive(sprite != nullptr);
  slide_->SlideIn();
}

void TimeLineRouteInfoUI::Close() {
  // Leaves before the click sound, so closing a hidden panel is silent.
  if (!slide_->IsVisible()) return;
  vantor::media::SoundManager::Click();
  slide_->SlideOut();
}

bool TimeLineRouteInfoUI::OnEscClick() {
  // False tells the caller that the key was not used here and may go to the next panel.
  if (!slide_->IsVisible()) return false;
  Close();
  return true;
}

bool TimeLineRouteInfoUI::IsOpen() const { return slide_->IsOpen(); }

void TimeLineRouteInfoUI::OnPointerClick(engine::ui::PointerEventData&) { Close(); }

}  // namespace vantor::ui
