/*
 * Builds and runs the window that lists other games. Build lays out the header, the scroll area
 * and a pool with three entry templates, and leaves the window hidden. Show opens it at once and
 * lets the entries follow when the controller has loaded the list, while ShowWhenListed opens it
 * once a list is there. Both end in DoOnLoadComplete, which has SetBannerBtn spawn and stack the
 * entries. Close and Show give the entries back through RecycleEntries, so a new list starts from
 * an empty stack.
 */
#include "game/ui/gamelink/GameLinkWindow.h"

#include "engine/frame/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/ui/gamelink/GameLinkItem.h"

namespace {

using engine::Color;
using engine::Vec2;
using Harnwick::RecommendationGamesLink::Core::Controller;
namespace eui = engine::ui;

constexpr Color kPage{18, 22, 36, 250};
constexpr Color kEntry{44, 52, 80, 255};
constexpr Color kInk{255, 255, 255, 255};
constexpr Color kSoft{180, 188, 214, 255};
constexpr float kWidth = 1000;
constexpr float kSpacing = 32;
constexpr float kHeaderHeight = 200;
constexpr int kCloseText = 26;  // language string BTN_TXT_CLOSE

// Uses the anchor as the pivot too, so x and y are measured from a corner of the parent to the
// same corner of the node, with y counted downwards. With anchor {1, 1}, x = -40 puts the node's
// right edge 40 inside the parent's right edge.
engine::Node& TopLeft(engine::Node& parent, const std::string& name, float x, float y, Vec2 size, Vec2 anchor = {0, 1}) {
  engine::Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors(anchor, anchor);
  n.Transform().SetPivot(anchor);
  n.Transform().SetAnchoredPosition({x, -y});
  n.Transform().SetSizeDelta(size);
  return n;
}

eui::Text& Label(engine::Node& parent, float size, Color colour, engine::text::TextAlignment align) {
  engine::Node& n = parent.CreateChild("Text");
  n.Transform().SetStretch();
  return eui::AddLabel(n, size, colour, align);
}

// An entry template: a picture across the entry (or the empty entry's caption).
engine::NodeTemplate EntryTemplate(const char* name, int type, float height) {
  // The name is captured as a bare pointer and read each time an entry is built, so callers must
  // pass text that lives as long as the template, such as the literals used in Build.
  auto build = [name, type, height] {
    auto root = std::make_unique<engine::Node>(name);
    root->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    root->Transform().SetPivot({0.5f, 1});
    // Templates may carry a negative width; GameLinkItem::Init makes it positive.
    root->Transform().SetSizeDelta({-kWidth, height});
    root->AddComponent<eui::Image>().SetColor(kEntry);
    auto& item = root->AddComponent<GameLinkItem>();
    item.m_type = type;
    engine::Node& picture = root->CreateChild("Picture");
    picture.Transform().SetStretch();
    item.m_adImage = &picture.AddComponent<eui::Image>();
    // The picture covers the entry; with its raycast off, taps reach the image on the root, where
    // GameLinkItem handles the click.
    item.m_adImage->SetRaycastTarget(false);
    item.m_adImage->SetPreserveAspect(true);
    item.m_text = &Label(*root, 40, kSoft, engine::text::TextAlignment::MiddleCenter);
    if (type != GameLinkItem::kEmptyType) picture.SetActive(true);
    else picture.SetActive(false);
    return root;
  };
  return engine::NodeTemplate{name, std::move(build)};
}

}  // namespace

GameLinkWindow& GameLinkWindow::Build(engine::Node& parent, const vantor::ui::ScreenContext& /*context*/,
                                      std::string jsonUrl) {
  engine::Node& root = parent.CreateChild("GameLinkWindow");
  root.Transform().SetStretch();
  root.AddComponent<eui::Image>().SetColor(kPage);  // takes every tap

  engine::Node& header = TopLeft(root, "Header", 0, 0, {1080, kHeaderHeight});
  engine::Node& title = TopLeft(header, "Title", 60, 50, {640, 100});
  Label(title, 54, kInk, engine::text::TextAlignment::MiddleLeft).SetText("More Games");
  engine::Node& close = TopLeft(header, "GameLinkCloseButton", -40, 50, {200, 100}, {1, 1});
  close.AddComponent<eui::Image>().SetColor(kEntry);
  auto& closeButton = close.AddComponent<eui::Button>();
  Label(close, 38, kInk, engine::text::TextAlignment::MiddleCenter).SetText(Manager::StringTable().Lang(kCloseText).content);
  // The close button takes 200 from an inset of 40, so an inset of 260 leaves a gap of 20 between
  // the two.
  engine::Node& social = TopLeft(header, "GameLinkSocialButton", -260, 50, {200, 100}, {1, 1});
  social.AddComponent<eui::Image>().SetColor(kEntry);
  auto& socialButton = social.AddComponent<eui::Button>();
  Label(social, 34, kInk, engine::text::TextAlignment::MiddleCenter).SetText("News");

  engine::Node& viewport = root.CreateChild("Viewport");
  viewport.Transform().SetStretch();
  // Shrinking the stretched height by the header's 200 takes 100 off each end; moving the area
  // down by 100 then puts its top right under the header and its bottom back on the window's edge.
  viewport.Transform().SetSizeDelta({0, -kHeaderHeight});
  viewport.Transform().SetAnchoredPosition({0, -kHeaderHeight / 2});
  viewport.AddComponent<eui::RectMask>();
  engine::Node& content = viewport.CreateChild("Content");
  content.Transform().SetAnchors({0, 1}, {1, 1});
  content.Transform().SetPivot({0.5f, 1});
  auto& scroll = viewport.AddComponent<eui::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetViewport(&viewport);

  auto& window = root.AddComponent<GameLinkWindow>();
  window.m_contentRect = &content;
  window.scroll_ = &scroll;
  window._adLinkCtr = std::make_unique<Controller>(std::move(jsonUrl));
  // The type given here matches the Size that SetBannerBtn tests: 1 for a big entry, 0 for a
  // normal one.
  window.m_GameLinkItemBigTemplate = EntryTemplate("GameLinkItemBig", 1, 560);
  window.m_GameLinkItemNormalTemplate = EntryTemplate("GameLinkItemNormal", 0, 300);
  window.m_GameLinkItemEmptyTemplate = EntryTemplate("GameLinkItemEmpty", GameLinkItem::kEmptyType, 300);
  engine::Node& poolNode = root.CreateChild("EntryPool");
  auto& pool = poolNode.AddComponent<engine::pool::ObjectPool>();
  pool.CreatePool(window.m_GameLinkItemBigTemplate, 1);
  pool.CreatePool(window.m_GameLinkItemNormalTemplate, 1);
  pool.CreatePool(window.m_GameLinkItemEmptyTemplate, 1);
  window.pool_ = engine::ComponentHandle<engine::pool::ObjectPool>(&pool);
  // The listeners hold a handle and look the window up on each click, so a click after the window
  // is gone does nothing.
  const engine::ComponentHandle<GameLinkWindow> self(&window);
  closeButton.OnClick().AddListener([self] {
    if (auto* w = self.Get()) w->Close();
  });
  socialButton.OnClick().AddListener([self] {
    if (auto* w = self.Get()) w->OnClickTwitter();
  });
  root.SetActive(false);
  return window;
}

// Recycles first because the window may already be open with entries from an earlier load. The
// page is visible while the list loads, and loaded_ stays false until the answer comes.
void GameLinkWindow::Show() {
  RecycleEntries();
  loaded_ = false;
  engine::Node& node = GetNode();
  node.Transform().SetStretch();  // the whole screen
  node.SetAsLastSibling();
  node.SetActive(true);
  auto done = [self = engine::ComponentHandle<GameLinkWindow>(this)] {
    if (auto* w = self.Get()) w->DoOnLoadComplete();
  };
  _adLinkCtr->Load(std::move(done));
}

void GameLinkWindow::ShowWhenListed() {
  if (IsOpen()) return;
  auto done = [self = engine::ComponentHandle<GameLinkWindow>(this)] {
    GameLinkWindow* w = self.Get();
    // Checked again when the answer arrives: the load may have brought no list, or Show may have
    // opened the window in the meantime, and filling it a second time would add the same entries
    // again.
    if (!w || !w->_adLinkCtr->gameLinkData() || w->IsOpen()) return;
    engine::Node& node = w->GetNode();
    node.Transform().SetStretch();
    node.SetAsLastSibling();
    node.SetActive(true);
    w->DoOnLoadComplete();
  };
  _adLinkCtr->Load(std::move(done));
}

void GameLinkWindow::Close() {
  RecycleEntries();
  GetNode().SetActive(false);
}

// Returns true when the key was used to close the window, and false when it was closed already, so
// the caller can tell whether the key is still free.
bool GameLinkWindow::OnEscClick() {
  if (!IsOpen()) return false;
  Close();
  return true;
}

void GameLinkWindow::OnClickTwitter() {
  const std::string& address = vantor::global::Define::TWITTER();
  if (!Controller::IsWebLink(address)) return;
  if (engine::Engine* e = engine::Engine::Current()) e->GetPlatform().OpenURL(address);
}

void GameLinkWindow::DoOnLoadComplete() {
  loaded_ = true;
  SetBannerBtn();
}

// Does nothing if the window was closed while the list was loading. A disabled list shows a single
// empty entry; otherwise the entries keep the order of the list, and data with a Size other than 0
// or 1 is skipped.
void GameLinkWindow::SetBannerBtn() {
  const auto& list = _adLinkCtr->gameLinkData();
  engine::pool::ObjectPool* pool = pool_.Get();
  if (!list || !pool || !IsOpen()) return;
  // Running offset from the content's top, starting with one gap. A normal entry (300) followed by
  // a big one (560) sit at 32 and 32 + 300 + 32 = 364, and y ends at 364 + 560 + 32 = 956, which
  // becomes the content height with a gap below the last entry.
  float y = kSpacing;
  auto spawn = [&](const engine::NodeTemplate& t, const std::optional<Harnwick::RecommendationGamesLink::Core::MarketAppData>& data) {
    engine::Node* entry = pool->Spawn(t, *m_contentRect);
    if (!entry) return;
    entry->Transform().SetLocalScale({1, 1});
    entries_.push_back(entry->GetHandle());
    if (auto* item = entry->GetComponent<GameLinkItem>()) item->Init(data, *_adLinkCtr);
    Place(*entry, y);
  };
  if (!list->enable) {
    spawn(m_GameLinkItemEmptyTemplate, std::nullopt);
  } else {
    for (const auto& data : list->datas) {
      if (data.Size == 0) spawn(m_GameLinkItemNormalTemplate, data);
      else if (data.Size == 1) spawn(m_GameLinkItemBigTemplate, data);
    }
  }
  scroll_->SetContentHeight(y);
}

// Entries have their pivot at the top centre, so -y is where the top edge goes. The offset is
// passed by reference and moves on by the entry's height and one gap.
void GameLinkWindow::Place(engine::Node& entry, float& y) {
  entry.Transform().SetAnchoredPosition({0, -y});
  y += entry.Transform().SizeDelta().y + kSpacing;
}

// Clears the entries before the pool takes them back, so that a picture still on its way cannot
// land in a pooled entry. Handles whose node is gone are skipped.
void GameLinkWindow::RecycleEntries() {
  for (const engine::NodeHandle& handle : entries_) {
    if (engine::Node* entry = handle.Get()) {
      if (auto* item = entry->GetComponent<GameLinkItem>()) item->Clear();
    }
  }
  entries_.clear();
  if (engine::pool::ObjectPool* pool = pool_.Get()) {
    pool->RecycleAll(m_GameLinkItemBigTemplate);
    pool->RecycleAll(m_GameLinkItemNormalTemplate);
    pool->RecycleAll(m_GameLinkItemEmptyTemplate);
  }
}

std::vector<engine::Node*> GameLinkWindow::Entries() const {
  std::vector<engine::Node*> out;
  for (const engine::NodeHandle& handle : entries_)
    if (engine::Node* entry = handle.Get()) out.push_back(entry);
  return out;
}
