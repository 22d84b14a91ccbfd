#pragma once
// The in-game notification banner: a strip that slides in from the top edge, shows one message
// for delayToDisappear seconds and slides out again; the next queued message follows on the
// frame after it is gone.
//
// The queue is not the banner's: it asks a MessageSource (NotificationUtility's queue) every
// frame after layout and shows the oldest message whenever it is idle. The fields point into the
// banner's own subtree.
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

namespace vantor::util {

class NotificationBanner : public engine::Component, public engine::RoutineOwner {
 public:
  // The same numbers as NotificationUtility's message types.
  enum class MessageType : int { StatChanged = 0, AchievementUnlocked = 1, HistoryUnlocked = 2, AlramMsg = 3 };

  struct MessageInfo {
    MessageType messageType = MessageType::AlramMsg;
    int Id = 0;
    int Amount = 0;
    std::string textMsg;
  };

  struct MessageSource {
    std::function<bool()> hasMessage;        // something waits
    std::function<MessageInfo()> takeOldest;  // removes and answers the oldest
  };

  // The sprite of an image path (the game's atlas lookup); none when unset.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;

  static constexpr double kSlideSeconds = 0.85;
  static constexpr float kBackgroundAlpha = 0.8f;

  float delayToDisappear = 2.0f;
  engine::ui::Image* m_BackGround = nullptr;
  engine::ui::Text* text = nullptr;   // standard messages
  engine::ui::Text* text2 = nullptr;  // pushed texts
  engine::ui::Image* thumbnail = nullptr;
  engine::ui::Image* close_img = nullptr;
  engine::SpritePtr historyUnlockNotificationThumbnail;
  engine::SpritePtr achievementUnlockNotificationThumbnail;

  void SetMessageSource(MessageSource source) { source_ = std::move(source); }
  void SetSpriteLookup(SpriteLookup lookup) { spriteLookup_ = std::move(lookup); }

  // Clears both texts, hides the pictures and puts the banner just above the top edge.
  void Initialize();
  // Shows the oldest queued message; false when nothing waits or a message is still on screen.
  bool ShowNotification();
  // Shows one message (the caller took it from the queue); false while another one is on screen.
  bool Show(const MessageInfo& message);
  // Slides the banner out (stopping its stay); when it is gone the banner is idle again.
  void Close();
  bool IsRunning() const { return isRunning_; }
  bool IsStaying() const;

  // The texts the banner shows for a stat change: "{name}  <color=red|green>{amount}</color>".
  static std::string StatChangedText(const std::string& name, int amount);

  void LateUpdate() override;

 private:
  engine::Routine StayThenClose();
  void Fill(const MessageInfo& message);
  void ShowThumbnail(engine::SpritePtr sprite);
  float Height() const;
  void KillSlide();

  MessageSource source_;
  SpriteLookup spriteLookup_;
  engine::RoutineHandle currentProcess;
  engine::tween::TweenHandle slide_;
  bool isRunning_ = false;
  uint64_t idleSinceFrame_ = 0;  // the frame the last slide-out ended in
};

}  // namespace vantor::util
