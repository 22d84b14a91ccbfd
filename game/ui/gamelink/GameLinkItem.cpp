/*
 * Shows one promoted game and fetches its picture without blocking. Init resets the entry, stores
 * the data and starts the download; the answer is applied if generation_ still has the value it
 * had at the request. Clear raises that number, so a reused entry ignores late answers.
 */
#include "game/ui/gamelink/GameLinkItem.h"

#include "engine/frame/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resource/PixelSprite.h"

using Harnwick::RecommendationGamesLink::Core::Controller;
using Harnwick::RecommendationGamesLink::Core::MarketAppData;

void GameLinkItem::Init(const std::optional<MarketAppData>& data, Controller& controller) {
  // The template may carry a negative width; an entry is always as wide as it says.
  engine::RectTransform& t = Transform();
  if (t.SizeDelta().x < 0) t.SetSizeDelta({-t.SizeDelta().x, t.SizeDelta().y});
  // Kept on the first Init alone: on later ones the image may hold a downloaded picture, which
  // Clear would then restore as the template's own.
  if (m_adImage && !templateKept_) {
    templatePicture_ = m_adImage->GetSprite();
    templateKept_ = true;
  }
  Clear();
  m_data = data;
  if (m_type == kEmptyType && m_text) m_text->SetText(kEmptyCaption);
  if (!m_data || !m_adImage) return;
  // Read after Clear has raised the counter; a value taken earlier would make the entry's own
  // answer look outdated.
  const uint64_t generation = generation_;
  auto arrived = [handle = engine::ComponentHandle<GameLinkItem>(this), generation](
                     engine::Result<engine::ImagePixels> picture) {
    GameLinkItem* item = handle.Get();
    if (!item || item->generation_ != generation || !picture) return;  // reused, gone, or failed
    engine::Engine* e = engine::Engine::Current();
    item->m_adImage->SetSprite(engine::MakePixelSprite(e ? e->GetPlatform().Renderer() : nullptr, picture.Value(), "GameLink"));
    item->hasPicture_ = true;
  };
  controller.DownloadPicture(m_data->GooglePlay.imageURL, std::move(arrived));
}

void GameLinkItem::Clear() {
  ++generation_;
  m_data.reset();
  hasPicture_ = false;
  if (m_adImage && templateKept_) m_adImage->SetSprite(templatePicture_);
}

void GameLinkItem::OnClick() {
  if (!m_data) return;
  const std::string& link = m_data->GooglePlay.linkAddress;
  if (!Controller::IsWebLink(link)) return;
  if (engine::Engine* e = engine::Engine::Current()) e->GetPlatform().OpenURL(link);
}
