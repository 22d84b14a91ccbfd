/*
 * Builds and fills the list row of the main character, and asks before leaving for the Achievement
 * tab. MakeTemplate returns a recipe that creates the node tree and stores pointers to its parts
 * in the cell; SetData later writes texts and picture through those pointers, so it needs a cell
 * built that way. The card's button leads to ShowCharacterInfo, while the smaller title button
 * opens a Yes/No message whose callbacks may run long after the tap.
 */
#include "game/ui/collections/MainCharacterInfoCellView.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/ui/Button.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"

namespace vantor::ui {

namespace look = collection_look;

engine::NodeTemplate MainCharacterInfoCellView::MakeTemplate(float rowHeight) {
  engine::NodeTemplate t;
  t.name = "MainCharacterCell";
  // The height is captured by value because the recipe runs after MakeTemplate has returned.
  t.build = [rowHeight] {
    auto root = std::make_unique<engine::Node>("MainCharacterCell");
    root->Transform().SetSizeDelta({0, rowHeight});
    auto& cell = root->AddComponent<MainCharacterInfoCellView>();
    cell.button = &BuildCardButton(*root);
    // No click sound of its own: ShowCharacterInfo plays it.
    cell.button->transitionType = UIExtension::TransitionType::Scale;
    cell.button->OnClick().AddListener([&cell] { cell.ShowCharacterInfo(); });
    engine::Node& card = cell.button->GetNode();

    // The sizes follow from the row height. A card 400 high gets a picture 400 - 60 = 340 high,
    // which leaves 30 above and below, and 340 * 0.75 = 255 wide; the texts then start at 30 + 255
    // + 50 = 335.
    const float cardHeight = rowHeight - look::kRowGap;
    const float pictureHeight = cardHeight - 60;
    const float pictureWidth = pictureHeight * 0.75f;
    engine::Node& picture = card.CreateChild("Thumbnail");
    PlaceAt(picture, {0, 0.5f}, {0, 0.5f}, {30, 0}, {pictureWidth, pictureHeight});
    cell.thumbnail = &AddPicture(picture);
    cell.thumbnail->SetPreserveAspect(true);

    const float textLeft = 30 + pictureWidth + 50;
    engine::Node& name = card.CreateChild("Name");
    PlaceTopRow(name, 70, 100, textLeft, 30);
    cell.nameText = &AddCollectionLabel(name, look::kTitleSize + 12, look::kInk);
    engine::Node& title = card.CreateChild("Title");
    PlaceTopRow(title, 180, 70, textLeft, 30);
    cell.titleText = &AddCollectionLabel(title, look::kBodySize, look::kSoftInk);

    engine::Node& setTitle = card.CreateChild("SetTitleButton");
    PlaceAt(setTitle, {0, 0}, {0, 0}, {textLeft, 50}, {360, 110});
    auto& buttonImage = setTitle.AddComponent<engine::ui::Image>();
    buttonImage.SetColor(look::kAccent);
    cell.setTitleButton = &AddButton(setTitle, buttonImage, UIExtension::TransitionType::Scale | UIExtension::TransitionType::Sound);
    engine::Node& caption = setTitle.CreateChild("Text");
    caption.Transform().SetStretch();
    cell.setTitleText = &AddCollectionLabel(caption, look::kBodySize, look::kOnBar, engine::text::TextAlignment::MiddleCenter);
    cell.setTitleButton->text = cell.setTitleText;
    cell.setTitleButton->OnClick().AddListener([&cell] { cell.SwitchToAchievementTab(); });
    return root;
  };
  return t;
}

// The base runs first, so the values set here have the last word. Without an owner there is no
// screen context to look the picture up with, and the thumbnail stays as it was.
void MainCharacterInfoCellView::SetData(const ::Character& c) {
  CharacterInfoCellView::SetData(c);
  titleText->SetText("");
  nameText->SetText(LangText(c.nameCode));
  setTitleText->SetText(LangText(vantor::global::Define::SET_TITLE));
  if (owner_) thumbnail->SetSprite(SourceSprite(owner_->Context(), c.profileImageCode));
  if (button) button->SetInteractable(true);
}

void MainCharacterInfoCellView::SwitchToAchievementTab() {
  auto* popups = UIExtension::PopupMessageUtility::Get();
  if (!popups) {
    engine::Log::Warning("the title button found no popup service; the Achievement tab stays closed");
    return;
  }
  UIExtension::PopupMessage* message = popups->CreateMessage(UIExtension::PopupMessageUtility::MessageType::TwoButton);
  if (!message) return;
  // The message may be gone (the back key closed it) by the time a button runs: check first.
  engine::ComponentHandle<UIExtension::PopupMessage> handle(message);
  // Copies the callback out of the context, so the Yes button needs neither this cell nor its
  // owner, which may be reused or gone while the message is up. Without an owner the function is
  // empty, which Yes checks before calling it.
  std::function<void(TabUIType)> switchTab = owner_ ? owner_->Context().switchTab : std::function<void(TabUIType)>{};
  message->SetupElement(
      LangText(vantor::global::Define::ARE_U_SET_TITLE), LangText(vantor::global::Define::BTN_TXT_YES),
      [handle, switchTab] {
        UIExtension::PopupMessage* shown = handle.Get();
        if (!shown || !shown->IsShowing()) return;
        if (switchTab) switchTab(TabUIType::Achievement);
        shown->Dispose();
      },
      LangText(vantor::global::Define::BTN_TXT_NO),
      [handle] {
        UIExtension::PopupMessage* shown = handle.Get();
        if (shown && shown->IsShowing()) shown->Dispose();
      },
      {});
}

}  // namespace vantor::ui
