/*
 * Builds the row's nodes, then fills them in two asynchronous steps: the controller loads the
 * list, and each entry that has a button gets a picture download of its own. Both callbacks hold
 * component handles instead of raw pointers, so an answer that comes after the row or the button
 * is destroyed does nothing. The generation counter ties a picture to the load that asked for it.
 */
#include "game/ui/gamelink/RecommendationGamesLinkGroup.h"

#include "engine/frame/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/resource/PixelSprite.h"

namespace Harnwick::RecommendationGamesLink::View {

void LinkButton::OnClick() {
  // The address comes from the downloaded list, so it is checked before the platform opens it; a
  // button without an entry ignores the tap.
  if (!_data || !Core::Controller::IsWebLink(_data->GooglePlay.linkAddress)) return;
  if (engine::Engine* e = engine::Engine::Current()) e->GetPlatform().OpenURL(_data->GooglePlay.linkAddress);
}

RecommendationGamesLinkGroup& RecommendationGamesLinkGroup::Build(engine::Node& parent, const vantor::ui::ScreenContext&,
                                                                  int buttonCount, std::string jsonUrl) {
  engine::Node& root = parent.CreateChild("RecommendationGamesLinkGroup");
  root.Transform().SetAnchors({0, 0}, {1, 0});
  root.Transform().SetPivot({0.5f, 0});
  root.Transform().SetSizeDelta({0, 180});
  auto& group = root.AddComponent<RecommendationGamesLinkGroup>();
  group._controller = std::make_unique<Core::Controller>(std::move(jsonUrl));
  // Anchors give each button an equal slice of the width: with 3 buttons, button 1 spans 1/3 to
  // 2/3, less 16 units. The max keeps a count of 0 from dividing by zero.
  const float share = 1.0f / static_cast<float>(std::max(buttonCount, 1));
  for (int k = 0; k < buttonCount; ++k) {
    engine::Node& b = root.CreateChild("LinkButton" + std::to_string(k));
    b.Transform().SetAnchors({share * static_cast<float>(k), 0}, {share * static_cast<float>(k + 1), 1});
    b.Transform().SetSizeDelta({-16, 0});
    auto& image = b.AddComponent<engine::ui::Image>();
    image.SetPreserveAspect(true);
    auto& button = b.AddComponent<LinkButton>();
    button.picture = &image;
    group.linkButtons.push_back(&button);
  }
  return group;
}

void RecommendationGamesLinkGroup::Start() { Reload(); }

void RecommendationGamesLinkGroup::Reload() {
  // Pictures still on their way from an earlier load carry the old number and are dropped on
  // arrival, so they can't land on a button that now holds another entry.
  ++generation_;
  loaded_ = false;
  for (LinkButton* button : linkButtons) {
    button->_data.reset();
    button->GetNode().SetActive(false);
  }
  auto loaded = [handle = engine::ComponentHandle<RecommendationGamesLinkGroup>(this)] {
    if (auto* group = handle.Get()) group->OnLoad();
  };
  _controller->Load(std::move(loaded));
}

void RecommendationGamesLinkGroup::OnLoad() {
  // Set before the list is checked: Loaded() means the load has answered, not that there is
  // anything to show.
  loaded_ = true;
  const auto& list = _controller->gameLinkData();
  if (!list || !list->enable) return;
  const uint64_t generation = generation_;
  for (size_t k = 0; k < list->datas.size() && k < linkButtons.size(); ++k) {
    LinkButton* button = linkButtons[k];
    button->_data = list->datas[k];
    auto arrived = [group = engine::ComponentHandle<RecommendationGamesLinkGroup>(this),
                    handle = engine::ComponentHandle<LinkButton>(button), generation](
                       engine::Result<engine::ImagePixels> picture) {
      RecommendationGamesLinkGroup* g = group.Get();
      LinkButton* b = handle.Get();
      if (!g || !b || g->generation_ != generation || !picture) return;
      engine::Engine* e = engine::Engine::Current();
      b->picture->SetSprite(engine::MakePixelSprite(e ? e->GetPlatform().Renderer() : nullptr, picture.Value(), "GameLink"));
      b->GetNode().SetActive(true);
    };
    _controller->DownloadPicture(button->_data->GooglePlay.imageURL, std::move(arrived));
  }
}

}  // namespace Harnwick::RecommendationGamesLink::View
