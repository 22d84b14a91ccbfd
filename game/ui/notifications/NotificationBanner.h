#pragma once
// The in-game notification banner: a strip that slides in from the top edge, shows one message
// for delayToDisappear seconds and slides out again; the next queued message follows on the
// frame after it is gone.
//
// The queue is NotificationUtility's: the banner is its view (NotificationUtility::SetView), asks
// it every frame after layout for the oldest message whenever it is idle, and answers its
// IsRunning. The fields point into the banner's own subtree.
//
// States: idle (above the top edge, IsRunning false) -> sliding in -> staying (currentProcess
// runs) -> sliding out -> idle. Close() from any of them slides out at once.
#include <functional>
#include <string>
#include "engine/frame/Engine.h"
#include "engine/node/Component.h"
#include "engine/resource/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/notifications/NotificationUtility.h"

namespace vantor::util {

class NotificationBanner : public engine::Component, public engine::RoutineOwner, public NotificationUtility::View {
 public:
  using MessageType = NotificationUtility::MessageType;
  using MessageInfo = NotificationUtility::MessageInfo;

  // The sprite of an image path (the game's atlas lookup); none when unset.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;

  static constexpr double kSlideSeconds = 0.85;
  static constexpr float kBackgroundAlpha = 1.0f;  // opaque: no picture shows through the words

  float delayToDisappear = 2.0f;
  engine::ui::Image* m_BackGround = nullptr;
  engine::ui::Text* text = nullptr;   // standard messages
  engine::ui::Text* text2 = nullptr;  // pushed texts
  engine::ui::Image* thumbnail = nullptr;
  engine::ui::Image* close_img = nullptr;
  engine::SpritePtr historyUnlockNotificationThumbnail;
  engine::SpritePtr achievementUnlockNotificationThumbnail;

  void SetSpriteLookup(SpriteLookup lookup) { spriteLookup_ = std::move(lookup); }

  // Clears both texts, hides the pictures and puts the banner just above the top edge.
  void Initialize() override;
  // Shows one message; false while another one is on screen.
  bool Show(const MessageInfo& message) override;
  // Slides the banner out (stopping its stay); when it is gone the banner is idle again.
  void Close() override;
  bool IsRunning() const override { return isRunning_; }
  bool IsStaying() const;

  // The text the banner shows for a stat change: "{name}  <color=red|green>{amount}</color>".
  static std::string StatChangedText(const std::string& name, int amount);
  // "Achievement unlocked!" and, on a second line in bold, the title of what was unlocked
  // (the first line alone when there is no title).
  static std::string UnlockedText(const std::string& headline, const std::string& title);

  // Asks the notification queue for its next message whenever the banner is idle.
  void LateUpdate() override;
  // While messages wait and the banner is idle, the frame loop must not sleep: the next message
  // shows on the next frame, not at the next input.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine StayThenClose();
  void Fill(const MessageInfo& message);
  void ShowThumbnail(engine::SpritePtr sprite);
  float Height() const;
  void KillSlide();

  SpriteLookup spriteLookup_;
  engine::RoutineHandle currentProcess;
  engine::tween::TweenHandle slide_;
  bool isRunning_ = false;
  uint64_t idleSinceFrame_ = 0;  // the frame the last slide-out ended in
  engine::Engine::HandlerId activity_ = 0;
};

}  // namespace vantor::util
