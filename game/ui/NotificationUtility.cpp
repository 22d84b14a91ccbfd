/*
 * Queues banner messages and hands them out one at a time. ShowNotification sets isRunning_ and
 * gives out nothing more until Close or Initialize clears it, so whoever takes a message must call
 * Close afterwards.
 */
#include "game/ui/NotificationUtility.h"

namespace vantor::util {
namespace {
NotificationUtility* g_instance = nullptr;
}

NotificationUtility::NotificationUtility() : previous_(g_instance) { g_instance = this; }

NotificationUtility::~NotificationUtility() {
  if (g_instance == this) g_instance = previous_;
}

NotificationUtility* NotificationUtility::Ins() { return g_instance; }

void NotificationUtility::Initialize() {
  messageQueue_.clear();
  isRunning_ = false;
}

void NotificationUtility::Append(MessageType messageType) { messageQueue_.push_back({messageType, 0, 0, {}}); }

void NotificationUtility::Append(int id, int amount) {
  // The text is the literal word "null", which is not equal to an empty text when messages are
  // compared.
  messageQueue_.push_back({MessageType::StatChanged, id, amount, "null"});
}

void NotificationUtility::Append(const std::string& _msg) { messageQueue_.push_back({MessageType::AlramMsg, 0, 0, _msg}); }

std::optional<NotificationUtility::MessageInfo> NotificationUtility::ShowNotification() {
  // Both cases answer nothing; IsRunning tells them apart.
  if (messageQueue_.empty() || isRunning_) return std::nullopt;
  MessageInfo message = std::move(messageQueue_.front());
  messageQueue_.pop_front();
  isRunning_ = true;
  return message;
}

void NotificationUtility::Close() { isRunning_ = false; }

}  // namespace vantor::util
