/*
 * Holds the waiting messages and decides when the oldest may leave; the drawing is the view's. The
 * Append overloads add at the back, and ShowNotification takes from the front and hands the
 * message on. While a view is attached its state decides whether a message is running, and the
 * flag kept here counts only without one.
 */
#include "game/ui/notifications/NotificationUtility.h"

#include "game/progress/ProgressEvents.h"

#include <algorithm>
#include <vector>

namespace vantor::util {
namespace {
// The live instances, oldest first; Ins() is the newest. Each removes itself when destroyed, in
// whatever order that happens, so Ins() never names a destroyed one.
std::vector<NotificationUtility*>& Instances() {
  // Made at the first call, so an instance constructed during static initialisation still finds
  // the list ready.
  static std::vector<NotificationUtility*> instances;
  return instances;
}
}  // namespace

NotificationUtility::NotificationUtility() { Instances().push_back(this); }

NotificationUtility::~NotificationUtility() {
  auto& instances = Instances();
  instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
}

NotificationUtility* NotificationUtility::Ins() { return Instances().empty() ? nullptr : Instances().back(); }

void NotificationUtility::Initialize() {
  messageQueue_.clear();
  isRunning_ = false;
  if (view_) view_->Initialize();
}

void NotificationUtility::Append(MessageType messageType, int id) { messageQueue_.push_back({messageType, id, 0, {}}); }

void NotificationUtility::Append(int id, int amount) {
  messageQueue_.push_back({MessageType::StatChanged, id, amount, "null"});
}

void NotificationUtility::Append(const std::string& _msg) { messageQueue_.push_back({MessageType::AlramMsg, 0, 0, _msg}); }

std::optional<NotificationUtility::MessageInfo> NotificationUtility::ShowNotification() {
  if (messageQueue_.empty() || IsRunning()) return std::nullopt;
  // Moved out first, because pop_front destroys the element.
  MessageInfo message = std::move(messageQueue_.front());
  messageQueue_.pop_front();
  isRunning_ = true;
  if (view_) view_->Show(message);
  return message;
}

void NotificationUtility::Close() {
  isRunning_ = false;
  if (view_) view_->Close();
}

void ConnectProgressNotifications() {
  ProgressEventListener listener;
  // The queue is looked up at each event instead of being captured, so the listener can outlast
  // any one instance; events that come while there is none are dropped.
  listener.statChanged = [](int index, int delta) {
    if (auto* queue = NotificationUtility::Ins()) queue->Append(index, delta);
  };
  listener.achievementUnlocked = [](int achievementId) {
    if (auto* queue = NotificationUtility::Ins()) queue->Append(NotificationUtility::MessageType::AchievementUnlocked, achievementId);
  };
  ProgressEvents::SetListener(std::move(listener));
}

}  // namespace vantor::util
