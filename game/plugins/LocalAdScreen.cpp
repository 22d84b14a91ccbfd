/*
 * Creates the banner strip and the full-screen advertisement once, then switches and refills those
 * nodes from the network's state. Build makes the whole tree, keeps plain pointers to the parts
 * that change and ends with a first Refresh. Refresh pulls what it needs from network_, so it has
 * to run again after each change of that state. A tap on the close control goes to the network and
 * redraws nothing by itself.
 */
#include "game/plugins/LocalAdScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/plugins/LocalAdNetwork.h"

namespace vantor::plugin {

namespace {

using engine::Color;
using engine::Vec2;
namespace eui = engine::ui;

constexpr Color kBackdrop{8, 10, 16, 255};
constexpr Color kInk{255, 255, 255, 255};
constexpr Color kDim{190, 196, 214, 255};
constexpr Color kCloseFill{255, 255, 255, 235};
constexpr Color kCloseInk{20, 24, 34, 255};
constexpr Color kBannerFill{22, 26, 38, 255};

// A node anchored at anchor (0..1 on each axis of the parent) with its pivot there too.
engine::Node& Anchored(engine::Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  engine::Node& n = parent.CreateChild(name);
  engine::RectTransform& t = n.Transform();
  t.SetAnchors(anchor, anchor);
  t.SetPivot(anchor);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return n;
}

eui::Text& Label(engine::Node& n, const std::string& text, float size, Color colour,
                 engine::text::TextAlignment align = engine::text::TextAlignment::MiddleCenter) {
  eui::Text& t = eui::AddLabel(n, size, colour, align);
  t.SetText(text);
  return t;
}

}  // namespace

LocalAdScreen& LocalAdScreen::Build(engine::Node& parent, LocalAdNetwork& network, SpriteLookup sprites,
                                    float bannerCanvasHeight) {
  engine::Node& root = parent.CreateChild("LocalAds");
  root.Transform().SetStretch();

  // The banner strip first, so the full-screen advertisement covers it.
  engine::Node& banner = root.CreateChild("AdBanner");
  // The anchors span the parent's bottom edge from x 0 to x 1, so the width delta of 0 means full
  // width and only the height is a real size.
  banner.Transform().SetAnchors({0, 0}, {1, 0});
  banner.Transform().SetPivot({0.5f, 0});
  banner.Transform().SetSizeDelta({0, bannerCanvasHeight});
  banner.AddComponent<eui::Image>().SetColor(kBannerFill);
  engine::Node& bannerText = banner.CreateChild("Text");
  bannerText.Transform().SetStretch();
  Label(bannerText, "Advertisement  ·  Tide Lantern: a new mystery on the coast", 30, kDim);
  banner.SetActive(false);

  engine::Node& ad = root.CreateChild("Advertisement");
  ad.Transform().SetStretch();
  ad.AddComponent<eui::Image>().SetColor(kBackdrop);  // takes every tap: nothing behind reacts
  engine::Node& picture = Anchored(ad, "AdPicture", {0.5f, 0.5f}, {0, 0}, {1000, 1500});
  auto& pictureImage = picture.AddComponent<eui::Image>();
  pictureImage.SetPreserveAspect(true);
  // The picture lets taps through to the backdrop, which swallows them.
  pictureImage.SetRaycastTarget(false);
  engine::Node& word = Anchored(ad, "AdLabel", {0, 1}, {48, -40}, {420, 80});
  Label(word, "Advertisement", 40, kInk, engine::text::TextAlignment::MiddleLeft);
  // Placed for the visible close control: that one is 220 wide and ends 40 from the right edge, so
  // it reaches in to 260, and ending the countdown at 300 leaves a gap of 40. Refresh moves it to
  // 40 while the control is hidden.
  engine::Node& countdown = Anchored(ad, "AdCountdown", {1, 1}, {-300, -40}, {360, 80});
  auto& countdownText = Label(countdown, "", 40, kInk, engine::text::TextAlignment::MiddleRight);
  engine::Node& close = Anchored(ad, "AdCloseButton", {1, 1}, {-40, -40}, {220, 96});
  close.AddComponent<eui::Image>().SetColor(kCloseFill);
  auto& closeButton = close.AddComponent<eui::Button>();
  engine::Node& closeText = close.CreateChild("Text");
  closeText.Transform().SetStretch();
  Label(closeText, "Close", 40, kCloseInk);
  ad.SetActive(false);

  auto& screen = root.AddComponent<LocalAdScreen>();
  screen.network_ = &network;
  screen.sprites_ = std::move(sprites);
  screen.ad_ = &ad;
  screen.banner_ = &banner;
  screen.close_ = &close;
  screen.picture_ = &pictureImage;
  screen.countdown_ = &countdownText;
  auto onClose = [&network] { network.Close(); };
  closeButton.OnClick().AddListener(std::move(onClose));
  root.SetAsLastSibling();
  screen.Refresh();
  return screen;
}

void LocalAdScreen::Refresh() {
  const LocalAdNetwork::Playback* play = network_->Current();
  // Set before the early return below, because the banner can change while no advertisement plays.
  banner_->SetActive(network_->BannerVisible());
  if (!play) {
    ad_->SetActive(false);
    return;
  }
  // The lookup runs only when the name changes. A lookup that gave no sprite is therefore not
  // repeated until another name comes.
  if (play->picture != shownPicture_) {
    shownPicture_ = play->picture;
    picture_->SetSprite(sprites_ && !shownPicture_.empty() ? sprites_(shownPicture_) : nullptr);
  }
  // Without a sprite the picture node is hidden, leaving the backdrop, label and countdown.
  picture_->GetNode().SetActive(picture_->GetSprite() != nullptr);
  // The countdown sits left of the close control once that shows.
  countdown_->GetNode().Transform().SetAnchoredPosition({play->closeVisible ? -300.0f : -40.0f, -40});
  countdown_->SetText(play->CountdownText());
  close_->SetActive(play->closeVisible);
  ad_->SetActive(true);
  // Moves the root above siblings added since Build, as long as an advertisement plays.
  GetNode().SetAsLastSibling();
}

}  // namespace vantor::plugin
