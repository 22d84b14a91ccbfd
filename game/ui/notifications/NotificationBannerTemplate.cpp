/*
 * Assembles the banner's node tree and points the NotificationBanner's fields at the parts just
 * made. Positions are derived from NotificationBannerLook through anchors, so the strip follows
 * its parent's width while the icons and paddings keep their size. The caller receives a detached
 * root that it owns and has to attach itself.
 */
#include "game/ui/notifications/NotificationBannerTemplate.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SkinPicture.h"
#include "game/ui/notifications/NotificationBanner.h"

namespace vantor::util {

namespace {

using engine::Node;
namespace ui = engine::ui;

// The pictures are taken out of raycasting, so they don't catch taps meant for what lies under the
// strip.
ui::Image& Picture(Node& node, const std::string& sprite, engine::Color colour, engine::Color fallback) {
  ui::Image& image = UIExtension::SkinPicture(node, sprite, colour, fallback);
  image.SetRaycastTarget(false);
  return image;
}

// Stretched over the parent, inset by left/right/top/bottom.
void Inset(Node& n, float left, float right, float top, float bottom) {
  engine::RectTransform& t = n.Transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetPivot({0.5f, 0.5f});
  // With stretched anchors the size is relative to the parent. For left 200, right 104, top and
  // bottom 28 it is 304 narrower and 56 lower than the parent, and its centre moves (200 - 104) /
  // 2 = 48 to the right.
  t.SetSizeDelta({-(left + right), -(top + bottom)});
  t.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

ui::Text& MakeText(Node& node, const NotificationBannerLook& look, engine::text::TextAlignment alignment) {
  return ui::AddLabel(node, look.fontSize, look.text, alignment);
}

}  // namespace

std::unique_ptr<engine::Node> BuildNotificationBanner(const NotificationBannerLook& look) {
  auto root = std::make_unique<Node>("NotificationBanner");
  engine::RectTransform& t = root->Transform();
  t.SetAnchors({0, 1}, {1, 1});
  t.SetPivot({0.5f, 1});
  t.SetSizeDelta({-2 * look.sideMargin, look.height});
  // Starts out of sight, at the same place that Initialize() works out from the height.
  t.SetAnchoredPosition({0, look.height});

  auto& banner = root->AddComponent<NotificationBanner>();
  banner.delayToDisappear = look.delayToDisappear;

  Node& background = root->CreateChild("BackGround");
  background.Transform().SetStretch();
  banner.m_BackGround = &Picture(background, look.backgroundSprite, look.background, look.background);

  Node& thumb = root->CreateChild("Thumbnail");
  engine::RectTransform& tt = thumb.Transform();
  tt.SetAnchors({0, 0.5f}, {0, 0.5f});
  tt.SetPivot({0, 0.5f});
  tt.SetAnchoredPosition({look.padding, 0});
  tt.SetSizeDelta({look.thumbnailSize, look.thumbnailSize});
  // Just a white base: ShowThumbnail sets the sprite and the alpha for each message that has a
  // thumbnail.
  banner.thumbnail = &Picture(thumb, "", {255, 255, 255, 255}, {255, 255, 255, 255});
  banner.thumbnail->SetPreserveAspect(true);

  // Padding, thumbnail, padding: 28 + 144 + 28 = 200 with the default look. The right side does
  // the same with the close icon, 28 + 48 + 28 = 104.
  const float textLeft = look.padding * 2 + look.thumbnailSize;
  const float textRight = look.padding * 2 + look.closeIconSize;
  Node& text = root->CreateChild("Text");
  Inset(text, textLeft, textRight, look.padding, look.padding);
  banner.text = &MakeText(text, look, engine::text::TextAlignment::MiddleLeft);

  Node& text2 = root->CreateChild("Text2");
  // Pushed texts hide the thumbnail, so this label leaves no room for it and starts at 56 instead
  // of 200.
  Inset(text2, look.padding * 2, textRight, look.padding, look.padding);
  banner.text2 = &MakeText(text2, look, engine::text::TextAlignment::MiddleCenter);

  Node& close = root->CreateChild("Close");
  engine::RectTransform& ct = close.Transform();
  ct.SetAnchors({1, 0.5f}, {1, 0.5f});
  ct.SetPivot({1, 0.5f});
  ct.SetAnchoredPosition({-look.padding, 0});
  ct.SetSizeDelta({look.closeIconSize, look.closeIconSize});
  banner.close_img = &Picture(close, look.closeSprite, {255, 255, 255, 255}, look.text);
  banner.close_img->SetPreserveAspect(true);

  banner.achievementUnlockNotificationThumbnail = UIExtension::SkinSprite(look.achievementThumbnailSprite);
  banner.historyUnlockNotificationThumbnail = UIExtension::SkinSprite(look.historyThumbnailSprite);
  return root;
}

}  // namespace vantor::util
