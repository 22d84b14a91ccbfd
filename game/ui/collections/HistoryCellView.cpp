/*
 * Lays out one row of the history grid and refills it whenever the list reuses the row. The
 * template builds the slots once; afterwards Initialize() must come before SetData(), which finds
 * its entries through the owning tab and passes each one to SetContent(). Because rows are
 * recycled, every refill has to overwrite what the previous entry left behind: picture, picture
 * size, overlay, caption, colours and whether the slot can be tapped. A tap goes through
 * ShowContent(), which reads the number stored in the slot.
 */
#include "game/ui/collections/HistoryCellView.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/collections/CoverFit.h"
#include "game/ui/collections/HistoryDescriptionUIComponent.h"
#include "game/ui/collections/HistoryUIComponent.h"

namespace vantor::ui {

namespace look = collection_look;
using vantor::util::DataManager;

namespace {
constexpr float kSlotGap = 28;
constexpr float kCaptionHeight = 70;
}  // namespace

engine::NodeTemplate HistoryCellView::MakeTemplate(int entriesPerRow, float rowHeight) {
  engine::NodeTemplate t;
  t.name = "HistoryCell";
  // The values are captured by copy because the builder runs after MakeTemplate() has returned.
  t.build = [entriesPerRow, rowHeight] {
    auto root = std::make_unique<engine::Node>("HistoryCell");
    root->Transform().SetSizeDelta({0, rowHeight});
    auto& cell = root->AddComponent<HistoryCellView>();
    const float n = static_cast<float>(entriesPerRow);
    // Widths are worked out for a row 1080 wide and turned into fractions below. With two entries
    // a slot is (1080 - 72 - 28) / 2 = 490 wide; the first runs from 36 to 526 and the second from
    // 554 to 1044, leaving the same 36 at the right.
    const float slotWidth = (1080 - 2 * look::kRowMargin - (n - 1) * kSlotGap) / n;
    const float slotHeight = rowHeight - look::kRowGap;
    for (int s = 0; s < entriesPerRow; ++s) {
      ContentInfo info;
      engine::Node& slot = root->CreateChild("Slot" + std::to_string(s));
      // Placed by fractions of the row, so a row of any width keeps its slots side by side.
      const float left = (look::kRowMargin + static_cast<float>(s) * (slotWidth + kSlotGap)) / 1080;
      const float right = left + slotWidth / 1080;
      slot.Transform().SetAnchors({left, 0}, {right, 1});
      slot.Transform().SetSizeDelta({0, -look::kRowGap});
      auto& card = slot.AddComponent<engine::ui::Image>();
      card.SetColor(look::kCard);
      // No click sound of its own: ShowContent plays it.
      info.button = &AddButton(slot, card, UIExtension::TransitionType::Scale);
      info.button->scaleFactorOnPressed = 0.97f;

      // The square gives way in low rows so that the caption keeps its place: a row height of 340
      // leaves a slot of 320 and a square of 320 - 70 - 30 = 220, while from 380 upwards it stays
      // at 260.
      const float side = std::min(kSquareSide, slotHeight - kCaptionHeight - 30);
      engine::Node& frame = slot.CreateChild("Frame");
      PlaceAt(frame, {0.5f, 1}, {0.5f, 1}, {0, -16}, {side, side});
      frame.AddComponent<engine::ui::RectMask>();
      info.frame = &frame;
      engine::Node& picture = frame.CreateChild("Image");
      PlaceAt(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {side, side});
      info.image = &AddPicture(picture);
      // Created after the picture, so it dims the picture from above; being in the frame, it
      // covers just the square.
      engine::Node& overlay = frame.CreateChild("Disabled");
      overlay.Transform().SetStretch();
      info.empty_Image = &AddPicture(overlay, look::kDisabledOverlay);
      overlay.SetActive(false);

      engine::Node& caption = slot.CreateChild("Text");
      PlaceAt(caption, {0.5f, 0}, {0.5f, 0}, {0, 10}, {slotWidth - 30, kCaptionHeight});
      info.button->text = &AddCollectionLabel(caption, look::kSmallSize + 2, look::kInk, engine::text::TextAlignment::MiddleCenter);
      // Captures the slot's index and not info, which is a local copied into contents. The cell
      // sits on the row's root node, above the button that holds this listener.
      info.button->OnClick().AddListener([&cell, s] { cell.ShowContent(s); });
      cell.contents.push_back(info);
    }
    return root;
  };
  return t;
}

void HistoryCellView::Initialize(HistoryUIComponent& owner) {
  owner_ = &owner;
  RefreshFont(owner.Context(), GetNode(), appliedFont_);
}

// Entries past the end of the list hide their slots: with 8 entries and three slots, firstEntry 6
// fills two and hides the third. Without an owner all slots are hidden. A hidden slot keeps id 0,
// which ShowContent() refuses.
void HistoryCellView::SetData(int firstEntry) {
  const std::vector<int>* ids = owner_ ? &owner_->EntryIds() : nullptr;
  id = 0;
  for (size_t s = 0; s < contents.size(); ++s) {
    ContentInfo& slot = contents[s];
    const size_t entry = static_cast<size_t>(firstEntry) + s;
    // The sign is tested separately because a negative firstEntry turns into a huge number in the
    // unsigned cast.
    const bool present = ids && firstEntry >= 0 && entry < ids->size();
    slot.button->GetNode().SetActive(present);
    slot.id = 0;
    if (!present) continue;
    const int historyId = (*ids)[entry];
    if (s == 0) id = historyId;
    SetContent(slot, historyId);
  }
}

void HistoryCellView::SetContent(ContentInfo& target, int historyId) {
  target.id = historyId;
  const ::History* record = DataBaseManager::Ins().GetHistory(historyId);
  // Cleared first, since a recycled slot may still show the overlay of an earlier entry.
  target.empty_Image->GetNode().SetActive(false);
  auto* card = target.button->GetNode().GetComponent<engine::ui::Image>();
  // A number without a record counts as locked, so the unlocked branch can use record without a
  // further check.
  const bool unlocked = record && DataManager::GetHistoryState(historyId);
  if (unlocked) {
    if (DataManager::GetHistoryDisableState(historyId)) target.empty_Image->GetNode().SetActive(true);
    engine::SpritePtr sprite = owner_ ? SourceSprite(owner_->Context(), record->imageCode) : nullptr;
    target.image->SetSprite(sprite);
    const float side = target.frame->Transform().Size().x;
    if (sprite) {
      // A sprite of 800 by 400 in a square of 260 becomes 520 by 260, and the frame clips 130 at
      // each side. Without a sprite the old size stays.
      if (auto size = CoverFitSize(sprite->width, sprite->height, side)) target.image->GetNode().Transform().SetSizeDelta(*size);
    }
    target.button->text->SetText(LangText(record->titleCode));
    target.button->text->SetColor(look::kInk);
    if (card) card->SetColor(look::kCard);
  } else {
    // The lock picture fills the square; its size is set here because a recycled slot may carry
    // the cover size of the picture it showed before.
    if (owner_) target.image->SetSprite(SpriteOf(owner_->Context(), std::string(vantor::global::Define::ARTIFACTS_LOCK_IMG)));
    const float side = target.frame->Transform().Size().x;
    target.image->GetNode().Transform().SetSizeDelta({side, side});
    const bool hinted = record && DataManager::GetHistoryHintState(historyId);
    target.button->text->SetText(hinted ? LangText(record->hintCode) : kLockedTitle);
    target.button->text->SetColor(look::kSoftInk);
    if (card) card->SetColor(look::kLockedCard);
  }
  target.button->SetInteractable(unlocked);
}

// Locked slots carry an id too; what keeps them from opening is SetInteractable(false) in
// SetContent(), not a test here.
void HistoryCellView::ShowContent(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= contents.size()) return;
  const ContentInfo& info = contents[static_cast<size_t>(slot)];
  if (info.id == 0 || !owner_) return;
  UIExtension::Button::PlayClickSound();
  if (HistoryDescriptionUIComponent* panel = owner_->DescriptionPanel()) panel->Show(info.id);
}

}  // namespace vantor::ui
