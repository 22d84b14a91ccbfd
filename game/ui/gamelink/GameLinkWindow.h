#pragma once
// The cross-promotion window: a full-screen scrolling list of the maker's other games, loaded
// from the content server each time it is shown. A list with enable false shows one empty entry;
// entries of Size 0 are normal, 1 large, any other size is skipped; no list (a failed download,
// bad JSON) leaves it empty. Entries come from one pool per template and go back when it hides.
// Built hidden by Build() (node "GameLinkWindow"); the daily notice opens it with Show().
#include <memory>

#include "engine/node/NodeTemplate.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/ScrollRect.h"
#include "game/plugins/gamelink/Controller.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

class GameLinkWindow : public vantor::ui::GamePanel {
 public:
  static GameLinkWindow& Build(engine::Node& parent, const vantor::ui::ScreenContext& context,
                               std::string jsonUrl = Harnwick::RecommendationGamesLink::Core::Controller::DefaultJsonUrl());

  engine::Node* m_contentRect = nullptr;
  engine::NodeTemplate m_GameLinkItemBigTemplate;
  engine::NodeTemplate m_GameLinkItemNormalTemplate;
  engine::NodeTemplate m_GameLinkItemEmptyTemplate;

  // Shows the window and loads the list.
  void Show();
  // Loads the list and shows the window only once a list has arrived (the daily notice: without
  // a content server nothing covers the game).
  void ShowWhenListed();
  void Close() override;
  bool OnEscClick() override;
  std::string PanelName() const override { return "GameLinkWindow"; }
  void OnClickTwitter();

  // The entries on show, top to bottom; true once the list's answer arrived.
  std::vector<engine::Node*> Entries() const;
  bool Loaded() const { return loaded_; }
  const Harnwick::RecommendationGamesLink::Core::Controller& LinkController() const { return *_adLinkCtr; }

 private:
  void DoOnLoadComplete();
  void SetBannerBtn();
  void Place(engine::Node& entry, float& y);
  void RecycleEntries();

  std::unique_ptr<Harnwick::RecommendationGamesLink::Core::Controller> _adLinkCtr;
  engine::ComponentHandle<engine::pool::ObjectPool> pool_;
  std::vector<engine::NodeHandle> entries_;
  engine::ui::ScrollRect* scroll_ = nullptr;
  bool loaded_ = false;
};
