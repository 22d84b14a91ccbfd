#pragma once
// The in-game notification banner's queue: messages wait here first-in first-out until the
// banner shows them one at a time. Appending never shows anything by itself. The banner's
// drawing and its slide-in, stay and slide-out are built on this class later; for now it holds
// the queue, the Append operations and the IsRunning state.
//
// One instance exists while the game screen lives; it registers itself as Ins() when made and
// unregisters when destroyed, and Ins() gives nothing when there is none.
#include <deque>
#include <optional>
#include <string>

namespace vantor::util {

class NotificationUtility {
 public:
  enum class MessageType { StatChanged = 0, AchievementUnlocked = 1, HistoryUnlocked = 2, AlramMsg = 3 };

  struct MessageInfo {
    MessageType messageType = MessageType::StatChanged;
    int Id = 0;
    int Amount = 0;
    std::string textMsg;
    bool operator==(const MessageInfo&) const = default;
  };

  NotificationUtility();
  ~NotificationUtility();
  NotificationUtility(const NotificationUtility&) = delete;
  NotificationUtility& operator=(const NotificationUtility&) = delete;

  static NotificationUtility* Ins();

  // Empties the queue and ends any shown message.
  void Initialize();
  // (type, 0, 0, empty text).
  void Append(MessageType messageType);
  // A stat change of character `id` by `amount`: (StatChanged, id, amount, "null").
  void Append(int id, int amount);
  // A text pushed by the script: (AlramMsg, 0, 0, text).
  void Append(const std::string& _msg);

  // Takes the oldest message for showing, unless the queue is empty or one is being shown;
  // sets IsRunning. The banner calls it every frame after layout.
  std::optional<MessageInfo> ShowNotification();
  // Ends the shown message (the back key uses it too); the next one may show afterwards.
  void Close();

  bool IsRunning() const { return isRunning_; }
  const std::deque<MessageInfo>& MessageQueue() const { return messageQueue_; }

 private:
  std::deque<MessageInfo> messageQueue_;
  bool isRunning_ = false;
  NotificationUtility* previous_ = nullptr;
};

}  // namespace vantor::util
