/*
 * Takes one message at a time through slide-in, stay and slide-out. LateUpdate prompts
 * NotificationUtility, which calls Show; the end of the slide-in starts StayThenClose, and that
 * leads to Close, whose finished slide-out frees the banner. isRunning_ covers this whole trip,
 * while currentProcess covers only the stay. Callbacks here hold a plain this, so the activity
 * source has to be removed before the banner goes.
 */
#include "game/ui/notifications/NotificationBanner.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/frame/Time.h"
#include "engine/node/Node.h"
#include "engine/tween/Tweens.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/tables/Achievement.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/History.h"

namespace vantor::util {

std::string NotificationBanner::UnlockedText(const std::string& headline, const std::string& title) {
  if (title.empty()) return headline;
  return headline + "\n<b>" + title + "</b>";
}

std::string NotificationBanner::StatChangedText(const std::string& name, int amount) {
  // Zero counts as green and a gain gets no plus sign: -2 shows red, 3 shows green.
  return engine::Format("{0}  <color={1}>{2}</color>", name, amount < 0 ? "red" : "green", amount);
}

float NotificationBanner::Height() const { return Transform().Size().y; }

bool NotificationBanner::IsStaying() const {
  return currentProcess.IsValid() && currentProcess.IsRunning();
}

// Both slides move the same anchored Y, so a running one is ended before another starts.
void NotificationBanner::KillSlide() {
  if (auto* t = slide_.Get()) t->Kill(false);
  slide_ = {};
}

void NotificationBanner::Initialize() {
  // The routine and the slide are stopped before the state is reset, so that neither goes on
  // working on a banner that is meant to be idle.
  StopAllRoutines();
  currentProcess = {};
  KillSlide();
  isRunning_ = false;
  if (text) {
    text->SetText("");
    text->GetNode().SetActive(true);
  }
  if (text2) {
    text2->SetText("");
    text2->GetNode().SetActive(false);
  }
  if (m_BackGround) m_BackGround->SetAlpha(0);
  if (thumbnail) thumbnail->GetNode().SetActive(false);
  if (close_img) close_img->GetNode().SetActive(false);
  // The pivot is on the strip's top edge, so Y is how far it is raised: with a height of 200, Y
  // 200 puts it wholly above the parent and Y 0 rests it against the edge.
  Transform().SetAnchoredPositionY(Height());
  GetNode().SetActive(true);
}

void NotificationBanner::LateUpdate() {
  // The slide-out ends in the tween phase of this frame; the next message waits for the next one.
  if (engine::Time::frameCount() == idleSinceFrame_) return;
  if (isRunning_) return;
  NotificationUtility* notifications = NotificationUtility::Ins();
  // Only the queue's current view may ask for a message; ShowNotification then calls back into
  // this banner's own Show.
  if (notifications && notifications->GetView() == this) notifications->ShowNotification();
}

void NotificationBanner::Awake() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  // LateUpdate's conditions plus a non-empty queue: an idle banner with nothing waiting gives the
  // frame loop no reason to stay awake.
  auto waiting = [this] {
    NotificationUtility* notifications = NotificationUtility::Ins();
    return !isRunning_ && notifications && notifications->GetView() == this && !notifications->MessageQueue().empty();
  };
  activity_ = engine->AddActivitySource(std::move(waiting));
}

void NotificationBanner::OnDestroy() {
  // The source captured this, so it must not outlive the banner.
  if (engine::Engine* engine = engine::Engine::Current(); engine && activity_) engine->RemoveHandler(activity_);
  activity_ = 0;
  NotificationUtility* notifications = NotificationUtility::Ins();
  // If another banner has taken over as the view, its registration is left alone.
  if (notifications && notifications->GetView() == this) notifications->SetView(nullptr);
}

bool NotificationBanner::Show(const MessageInfo& message) {
  if (isRunning_ || IsStaying()) return false;
  if (m_BackGround) m_BackGround->SetAlpha(kBackgroundAlpha);
  if (thumbnail) thumbnail->GetNode().SetActive(true);
  if (close_img) close_img->GetNode().SetActive(true);
  if (text) text->GetNode().SetActive(true);
  if (text2) text2->GetNode().SetActive(false);
  // Fill comes after the defaults above because a pushed text overrides them: it hides the
  // thumbnail and text and turns text2 on.
  Fill(message);

  isRunning_ = true;
  GetNode().SetActive(true);
  // Close() on an idle banner starts a slide-out although isRunning_ is false, so a slide can
  // still be under way here.
  KillSlide();
  // The stay is timed from the end of the slide-in. With the default delay a message takes 0.85 +
  // 2 + 0.85 = 3.7 seconds in all.
  auto arrived = [this] {
    slide_ = {};
    currentProcess = StartRoutine(StayThenClose());
  };
  slide_ = engine::tween::AnchorPosY(GetNode(), 0, kSlideSeconds).OnComplete(std::move(arrived)).GetHandle();
  return true;
}

void NotificationBanner::Fill(const MessageInfo& message) {
  const Manager::StringTable strings;
  switch (message.messageType) {
    case MessageType::StatChanged: {
      const ::Character* character = DataBaseManager::Ins().GetCharacter(message.Id);
      if (!character) {
        // A stat change of a character the tables lack still shows its amount.
        engine::Log::Warning("NotificationBanner: no character ", message.Id, " for a stat change");
        ShowThumbnail(nullptr);
        if (text) text->SetText(StatChangedText("", message.Amount));
        break;
      }
      const std::string image = DataBaseManager::Ins().GetSourceList(character->profileImageCode).Image;
      ShowThumbnail(spriteLookup_ ? spriteLookup_(image) : nullptr);
      if (text) text->SetText(StatChangedText(strings.Lang(character->notiTextID).content, message.Amount));
      break;
    }
    case MessageType::AchievementUnlocked: {
      ShowThumbnail(achievementUnlockNotificationThumbnail);
      // An id the table lacks ends like id 0: the title is empty and UnlockedText gives the
      // headline alone.
      const ::Achievement* achievement = message.Id ? DataBaseManager::Ins().GetAchievement(message.Id) : nullptr;
      const std::string title = achievement ? strings.Lang(achievement->informationCode).content : std::string();
      if (text) text->SetText(UnlockedText(strings.Lang(vantor::global::Define::ACHIEVEMENT_UNLOCK_TXT).content, title));
      break;
    }
    case MessageType::HistoryUnlocked: {
      ShowThumbnail(historyUnlockNotificationThumbnail);
      const ::History* entry = message.Id ? DataBaseManager::Ins().GetHistory(message.Id) : nullptr;
      const std::string title = entry ? strings.Lang(entry->titleCode).content : std::string();
      if (text) text->SetText(UnlockedText(strings.Lang(vantor::global::Define::ALBUM_UNLOCK_TXT).content, title));
      break;
    }
    case MessageType::AlramMsg:
      if (thumbnail) thumbnail->GetNode().SetActive(false);
      if (text) text->GetNode().SetActive(false);
      if (text2) {
        text2->GetNode().SetActive(true);
        text2->SetText(message.textMsg);
      }
      break;
  }
}

void NotificationBanner::ShowThumbnail(engine::SpritePtr sprite) {
  if (!thumbnail) return;
  // Without a picture the thumbnail stays in place but draws nothing (not a blank square).
  thumbnail->SetAlpha(sprite ? 1.0f : 0.0f);
  thumbnail->SetSprite(std::move(sprite));
}

engine::Routine NotificationBanner::StayThenClose() {
  co_await engine::Seconds{delayToDisappear};
  // Cleared before Close(), which would otherwise find this very routine still running and stop it
  // from inside itself.
  currentProcess = {};
  Close();
}

void NotificationBanner::Close() {
  if (IsStaying()) engine::StopRoutine(currentProcess);
  currentProcess = {};
  KillSlide();
  // isRunning_ falls here and not when Close() is called, so the queue holds the next message back
  // until the strip is out of sight. The recorded frame makes LateUpdate sit out the rest of this
  // one.
  auto gone = [this] {
    slide_ = {};
    isRunning_ = false;
    idleSinceFrame_ = engine::Time::frameCount();
    if (m_BackGround) m_BackGround->SetAlpha(0);
    if (thumbnail) thumbnail->GetNode().SetActive(false);
    if (close_img) close_img->GetNode().SetActive(false);
    if (text) text->SetText("");
    if (text2) text2->SetText("");
  };
  slide_ = engine::tween::AnchorPosY(GetNode(), Height(), kSlideSeconds)
               .SetEase(engine::tween::Ease::OutExpo)
               .OnComplete(std::move(gone))
               .GetHandle();
}

}  // namespace vantor::util
