#pragma once
// The in-game notification banner's queue: messages wait here first-in first-out until the
// banner shows them one at a time. Appending never shows anything by itself. The banner
// (NotificationBanner) draws them, slides them in and out, and is attached as the View.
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

  // What draws the messages (the banner). With one set, ShowNotification hands it the message,
  // Initialize and Close reach it, and IsRunning is its state (true until it has slid out).
  class View {
   public:
    virtual ~View() = default;
    virtual void Initialize() = 0;
    virtual bool Show(const MessageInfo& message) = 0;
    virtual void Close() = 0;
    virtual bool IsRunning() const = 0;
  };

  NotificationUtility();
  ~NotificationUtility();
  NotificationUtility(const NotificationUtility&) = delete;
  NotificationUtility& operator=(const NotificationUtility&) = delete;

  static NotificationUtility* Ins();

  // Empties the queue and ends any shown message.
  void Initialize();
  // (type, id, 0, empty text): id names what was unlocked (an achievement's number), so the
  // banner can say which; 0 names nothing.
  void Append(MessageType messageType, int id = 0);
  // A stat change of character `id` by `amount`: (StatChanged, id, amount, "null").
  void Append(int id, int amount);
  // A text pushed by the script: (AlramMsg, 0, 0, text).
  void Append(const std::string& _msg);

  // Takes the oldest message for showing, unless the queue is empty or one is being shown;
  // sets IsRunning. The banner calls it every frame after layout.
  std::optional<MessageInfo> ShowNotification();
  // Ends the shown message (the back key uses it too); the next one may show afterwards.
  void Close();

  bool IsRunning() const { return view_ ? view_->IsRunning() : isRunning_; }
  // Not owned: the view sets itself and clears itself before it goes.
  void SetView(View* view) { view_ = view; }
  View* GetView() const { return view_; }
  const std::deque<MessageInfo>& MessageQueue() const { return messageQueue_; }

 private:
  std::deque<MessageInfo> messageQueue_;
  bool isRunning_ = false;
  View* view_ = nullptr;
};

// Makes the progress state's events (a met character's stat moved, an achievement unlocked)
// messages of the current queue; the app's root connects it at start-up.
void ConnectProgressNotifications();

}  // namespace vantor::util
