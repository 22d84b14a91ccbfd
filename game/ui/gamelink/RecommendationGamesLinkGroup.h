#pragma once
// A fixed row of link buttons to the maker's other games. When the row starts, every button is
// hidden and the list is loaded; entry k goes to button k (entries past the last button are not
// shown) and a button shows once its picture has arrived. No list, or enable false: the row
// stays hidden. A tap opens the entry's store link (http or https only).
#include <memory>
#include <optional>
#include <vector>

#include "engine/node/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "game/plugins/gamelink/Controller.h"
#include "game/ui/shell/ScreenContext.h"

namespace Harnwick::RecommendationGamesLink::View {

class LinkButton : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  std::optional<Core::MarketAppData> _data;
  engine::ui::Image* picture = nullptr;
  void OnClick();
  void OnPointerClick(engine::ui::PointerEventData&) override { OnClick(); }
};

class RecommendationGamesLinkGroup : public engine::Component {
 public:
  // A row of buttonCount buttons across parent's width (node "RecommendationGamesLinkGroup").
  static RecommendationGamesLinkGroup& Build(engine::Node& parent, const vantor::ui::ScreenContext& context,
                                             int buttonCount = 3, std::string jsonUrl = Core::Controller::DefaultJsonUrl());

  std::vector<LinkButton*> linkButtons;
  void Start() override;
  // Loads the list again (Start does it the first time).
  void Reload();
  bool Loaded() const { return loaded_; }

 private:
  void OnLoad();
  std::unique_ptr<Core::Controller> _controller;
  uint64_t generation_ = 0;
  bool loaded_ = false;
};

}  // namespace Harnwick::RecommendationGamesLink::View
