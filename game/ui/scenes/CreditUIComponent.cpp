/*
 * Builds a full-size credits panel and slides it in and out vertically. Build creates the nodes
 * once and leaves them inactive; the texts are loaded and measured again on each opening.
 * OnVisibilityChanged does the animated moves, while Close, also used by Initialize, hides the
 * panel at once. Both stop the running slide first, since they act on the same node position.
 */
#include "game/ui/scenes/CreditUIComponent.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

namespace eui = engine::ui;
using vantor::global::Define;

namespace {
constexpr float kCanvasHeight = 1920.0f;
constexpr float kTitleHeight = 180.0f;
}  // namespace

CreditUIComponent& CreditUIComponent::Build(engine::Node& parent) {
  engine::Node& root = parent.CreateChild("CreditUIComponent");
  root.Transform().SetStretch();
  root.AddComponent<eui::Image>().SetColor({14, 16, 26, 250});
  auto& panel = root.AddComponent<CreditUIComponent>();
  engine::Node& title = root.CreateChild("TitleText");
  title.Transform().SetAnchors({0, 1}, {1, 1});
  title.Transform().SetPivot({0.5f, 1});
  title.Transform().SetSizeDelta({0, kTitleHeight});
  panel.titleText = &eui::AddLabel(title, 60, {255, 255, 255, 255});
  engine::Node& viewport = root.CreateChild("Viewport");
  viewport.Transform().SetStretch();
  viewport.Transform().SetPivot({0.5f, 0});
  // With the pivot at the bottom, the reduced height leaves the title strip free at the top: a
  // 1920 high panel has a 1740 high viewport.
  viewport.Transform().SetSizeDelta({0, -kTitleHeight});
  viewport.AddComponent<eui::RectMask>();
  engine::Node& content = viewport.CreateChild("ContentText");
  content.Transform().SetAnchors({0, 1}, {1, 1});
  content.Transform().SetPivot({0.5f, 1});
  // The width is the viewport's less 120, which is 60 on either side; the height is provisional
  // until the text is measured.
  content.Transform().SetSizeDelta({-120, kCanvasHeight});
  panel.contentText = &eui::AddLabel(content, 40, {230, 232, 240, 255}, engine::text::TextAlignment::UpperCenter);
  panel.contentText->SetRaycastTarget(false);
  auto& scroll = viewport.AddComponent<eui::ScrollRect>();
  scroll.SetViewport(&viewport);
  scroll.SetContent(&content);
  scroll.SetVertical(true);
  scroll.SetHorizontal(false);
  root.SetActive(false);
  return panel;
}

float CreditUIComponent::Height() const {
  const float h = GetNode().Transform().Size().y;
  // Falls back to the canvas height while the node has no size of its own, so the slide still has
  // a distance to cover.
  return h > 0 ? h : kCanvasHeight;
}

void CreditUIComponent::Initialize(GameUIComponent&) { Close(); }

void CreditUIComponent::Close() {
  engine::tween::Kill(GetNode());
  m_IsVisible = false;
  GetNode().Transform().SetAnchoredPosition({0, 0});
  GetNode().SetActive(false);
}

void CreditUIComponent::OnVisibilityChanged(bool isVisible) {
  // Without this, a slide-out still running could hide the panel that is just being opened.
  engine::tween::Kill(GetNode());
  // Changes when the slide starts, not when it ends, so IsOpen is already false and the back key
  // is no longer taken while the panel moves away.
  m_IsVisible = isVisible;
  if (isVisible) {
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
    GetNode().Transform().SetAnchoredPosition({0, Height()});
    const Manager::StringTable strings;
    titleText->SetText(strings.Lang(Define::CREDIT).content);
    contentText->SetText(DataBaseManager::Ins().LoadCreditTextFromDB());
    engine::Node& content = contentText->GetNode();
    // Puts the scroll back to the top, as the last viewing may have left it further down.
    content.Transform().SetAnchoredPosition({0, 0});
    const float preferred = contentText->PreferredHeight();
    // Keeps the width inset from Build, because the measured height holds for that width only. A
    // preferred height of 3000 gives 3200 with the default padding.
    content.Transform().SetSizeDelta({-120, preferred + contentPadding});
    if (auto* scroll = GetNode().GetComponentInChildren<eui::ScrollRect>(true)) scroll->SetContentHeight(preferred + contentPadding);
    engine::tween::AnchorPosY(GetNode(), 0, kSlideSeconds);
    return;
  }
  // An inactive panel has nothing to slide away.
  if (!GetNode().ActiveSelf()) return;
  // The panel may be destroyed before the slide ends, so the completion looks it up through a
  // handle.
  const engine::ComponentHandle<CreditUIComponent> self(this);
  engine::tween::AnchorPosY(GetNode(), Height(), kSlideSeconds).OnComplete([self] {
    if (auto* panel = self.Get()) panel->GetNode().SetActive(false);
  });
}

bool CreditUIComponent::OnEscClick() {
  if (!m_IsVisible) return false;
  OnVisibilityChanged(false);
  return true;
}

}  // namespace vantor::ui
