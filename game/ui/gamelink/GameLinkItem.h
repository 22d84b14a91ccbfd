#pragma once
// One entry of the cross-promotion window: a large, normal or empty entry (m_type 2) with the
// game's picture, downloaded when the entry is given its data. A picture that arrives after the
// entry was given other data (or went back to its pool) is dropped. A tap opens the entry's
// store link when it is an http or https address.
#include <optional>

#include "engine/node/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/plugins/gamelink/Controller.h"

class GameLinkItem : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  static constexpr int kEmptyType = 2;
  static constexpr const char* kEmptyCaption = "내용이 없습니다.";

  int m_type = 0;
  engine::ui::Image* m_adImage = nullptr;
  engine::ui::Text* m_text = nullptr;
  std::optional<Harnwick::RecommendationGamesLink::Core::MarketAppData> m_data;

  // Shows data (none for the empty entry); the picture comes through controller, which must
  // outlive the entry or be gone before its answers (answers after it is gone go nowhere).
  void Init(const std::optional<Harnwick::RecommendationGamesLink::Core::MarketAppData>& data,
            Harnwick::RecommendationGamesLink::Core::Controller& controller);
  void OnClick();
  void OnPointerClick(engine::ui::PointerEventData&) override { OnClick(); }
  // Forgets the data; a picture still on its way is dropped.
  void Clear();
  bool HasPicture() const { return hasPicture_; }

 private:
  uint64_t generation_ = 0;
  bool hasPicture_ = false;
  engine::SpritePtr templatePicture_;
  bool templateKept_ = false;
};
