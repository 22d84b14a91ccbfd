/*
 * Opens, lays out and animates the monologue panel for one chat record. Activate marks the overlay
 * as showing, places the picture, then the words, and starts the pulse last; the picture must come
 * first because it sets hasThumbnail_, which the panel's height depends on. The pulse is made by
 * the current TweenManager and only its handle is kept here, so a restart, a close and the
 * destructor all go through StopPulse.
 */
#include "game/story/MonologPopoverUIComponent.h"

#include <algorithm>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/ChatText.h"
#include "game/localisation/SpriteAtlas.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/ChatData.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

MonologPopoverUIComponent::~MonologPopoverUIComponent() { StopPulse(); }

void MonologPopoverUIComponent::Activate(int index) {
  Show(index);
  // Without a record the overlay still opens, and this method leaves the earlier picture, words
  // and sizes alone.
  if (const ChatData* r = DataBaseManager::Ins().GetChatData(index)) {
    ShowThumbnail(*r);
    ShowText(*r);
  }
  if (animateOnActive) StartPulse();
}

void MonologPopoverUIComponent::ShowThumbnail(const ChatData& r) {
  engine::ui::Image* thumbnail = thumbnailImage.Get();
  engine::ui::Text* words = text.Get();
  const bool has = r.thumbnail != 0;
  if (thumbnail) {
    if (has) {
      const std::string path = DataBaseManager::Ins().GetSourceList(r.thumbnail).Image;
      thumbnail->SetSprite(sprites_ && !path.empty() ? sprites_(Manager::SpriteAtlas::SpriteNameOf(path)) : nullptr);
    }
    // A picture that cannot be found leaves its place empty rather than a blank box.
    thumbnail->GetNode().SetActive(has && thumbnail->GetSprite());
  }
  // True only when a sprite was found, so a record whose picture is missing gets the text offset
  // and panel height of one without a picture.
  hasThumbnail_ = has && thumbnail && thumbnail->GetSprite();
  if (words) {
    words->SetAlignment(has ? engine::text::TextAlignment::UpperCenter : engine::text::TextAlignment::MiddleLeft);
    // The words hang from the panel's top, under the picture when it shows.
    engine::RectTransform& t = words->Transform();
    t.SetAnchors({0.5f, 1}, {0.5f, 1});
    t.SetPivot({0.5f, 1});
    // The offset is negative because y grows upwards from the top anchor: with the default sizes
    // -450 below a picture, -50 without one.
    t.SetAnchoredPosition({0, -TextTop(hasThumbnail_)});
  }
}

void MonologPopoverUIComponent::ShowText(const ChatData& r) {
  engine::ui::Text* words = text.Get();
  if (!words) return;
  words->SetText(ChatText::ForRecord(r));
  if (!resizeElementsOnActive) return;
  // Measuring starts from the default rect, not from the size fitted to the previous record's
  // words.
  words->Transform().SetSizeDelta(defaultTextRectSize);
  const float pw = words->PreferredWidth();
  const float ph = words->PreferredHeight();
  // Short text narrows the rect, long text stops at the default width: 300 stays 300, 900 becomes
  // 700.
  words->Transform().SetSizeDelta({std::min(pw, defaultTextRectSize.x), ph});
  if (engine::Node* panel = backgroundImageRectTransform.Get())
    panel->Transform().SetSizeDelta(PanelSize(ph, hasThumbnail_));
}

void MonologPopoverUIComponent::Inactivate() {
  if (!showing_) return;
  StopPulse();
  if (_chatUIComponent) _chatUIComponent->ResizeScrollRect(true);
  Hide();
}

// With the defaults and words 300 high, the panel is 800 wide and 50 + 300 + 50 = 400 high, or 450
// + 300 + 50 = 800 high with a picture.
engine::Vec2 MonologPopoverUIComponent::PanelSize(float preferredHeight, bool withThumbnail) const {
  return {defaultTextRectSize.x + contentPadding.x, TextTop(withThumbnail) + preferredHeight + contentPadding.y / 2};
}

void MonologPopoverUIComponent::StartPulse() {
  StopPulse();
  engine::Node* panel = backgroundImageRectTransform.Get();
  auto* tweens = engine::tween::TweenManager::CurrentOrNull();
  if (!panel || !tweens) return;
  engine::ui::Image* thumbnail = thumbnailImage.Get();
  const engine::NodeHandle panelHandle = panel->GetHandle();
  const engine::NodeHandle thumbHandle = thumbnail ? thumbnail->GetNode().GetHandle() : engine::NodeHandle{};
  auto reset = [panelHandle, thumbHandle] {
    if (engine::Node* p = panelHandle.Get()) p->Transform().SetLocalScale({1, 1});
    if (engine::Node* t = thumbHandle.Get()) t->Transform().SetLocalScale({1, 1});
  };
  using engine::tween::Ease;
  const double move = kPulseMoveSeconds;
  const double lag = kPulseLagSeconds;
  // With moves of 0.5 s and a lag of 0.25 s, the panel grows from 0 to 0.5 and shrinks from 0.75
  // to 1.25, while the thumbnail grows from 0.25 to 0.75 and shrinks from 1.0 to 1.5.
  const double down = move + lag;  // both are up
  engine::tween::Sequence& pulse = tweens->MakeSequence();
  pulse.InsertCallback(0, std::move(reset));
  pulse.Insert(0.0, engine::tween::Scale(*panel, animationScaleFactor, move).SetEase(Ease::InOutCubic));
  pulse.Insert(down, engine::tween::Scale(*panel, 1.0f, move).SetEase(Ease::InOutCubic));
  if (thumbnail) {
    engine::Node& t = thumbnail->GetNode();
    pulse.Insert(lag, engine::tween::Scale(t, animationScaleFactor, move).SetEase(Ease::InOutCubic));
    pulse.Insert(down + lag, engine::tween::Scale(t, 1.0f, move).SetEase(Ease::InOutCubic));
  } else {
    pulse.AppendInterval(lag);  // a loop keeps its length without a thumbnail
  }
  pulse.SetLoops(-1, engine::tween::LoopType::Restart);
  pulse.SetLink(panelHandle.Id());
  _animationSequence = pulse.GetHandle();
}

void MonologPopoverUIComponent::StopPulse() {
  // A pulse killed in mid-loop leaves the scales part-way, hence the reset to 1 below.
  if (engine::tween::Tween* running = _animationSequence.Get()) running->Kill(false);
  _animationSequence = {};
  if (engine::Node* panel = backgroundImageRectTransform.Get()) panel->Transform().SetLocalScale({1, 1});
  if (engine::ui::Image* thumbnail = thumbnailImage.Get()) thumbnail->Transform().SetLocalScale({1, 1});
}

}  // namespace vantor::ui
