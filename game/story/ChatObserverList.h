/*
 * Passes each ChatObserver call on to a flat list of listeners. SetPrimary, Add and Remove change
 * primary_ or extra_ and then rebuild all_, which the forwarding methods walk in order. The
 * pointers are borrowed and nothing here deletes them, so a listener has to be taken out before it
 * is destroyed.
 */
#pragma once
// Several listeners to one chat: the primary one (autoplay's transcript, a test) and any the
// game adds (read-aloud). Each call goes to every listener, the primary first.
#include <algorithm>
#include <vector>

#include "game/story/ChatObserver.h"

namespace vantor::ui {

class ChatObserverList final : public ChatObserver {
 public:
  // Replaces the primary listener (null: none).
  void SetPrimary(ChatObserver* observer) {
    primary_ = observer;
    Rebuild();
  }
  void Add(ChatObserver* observer) {
    // Null and a listener already in extra_ are ignored, so adding twice does not double its
    // calls.
    if (observer && std::find(extra_.begin(), extra_.end(), observer) == extra_.end()) extra_.push_back(observer);
    Rebuild();
  }
  void Remove(ChatObserver* observer) {
    // Searches extra_ only; the primary is taken out with SetPrimary(nullptr).
    std::erase(extra_, observer);
    Rebuild();
  }
  bool Empty() const { return all_.empty(); }

  void OnRecordStarted(const ChatData& record) override {
    for (ChatObserver* o : all_) o->OnRecordStarted(record);
  }
  void OnRecordShown(const ChatData& record) override {
    for (ChatObserver* o : all_) o->OnRecordShown(record);
  }
  void OnOverlay(ePopoverUI overlay, const ChatData& record) override {
    for (ChatObserver* o : all_) o->OnOverlay(overlay, record);
  }
  void OnChoiceOffered(const ChatData& record) override {
    for (ChatObserver* o : all_) o->OnChoiceOffered(record);
  }
  void OnCommand(Tag::Command command, Tag::Parameter parameter, const std::string& value) override {
    for (ChatObserver* o : all_) o->OnCommand(command, parameter, value);
  }
  void OnCommandDone(Tag::Command command, Tag::Parameter parameter, const std::string& value) override {
    for (ChatObserver* o : all_) o->OnCommandDone(command, parameter, value);
  }
  void OnChainEnded(int chatId, ChainEnd reason) override {
    for (ChatObserver* o : all_) o->OnChainEnded(chatId, reason);
  }

 private:
  // Rewrites all_ in place, so listeners must not be added, removed or replaced from inside a
  // callback while a loop is walking it.
  void Rebuild() {
    all_.clear();
    if (primary_) all_.push_back(primary_);
    all_.insert(all_.end(), extra_.begin(), extra_.end());
  }

  ChatObserver* primary_ = nullptr;
  std::vector<ChatObserver*> extra_;
  std::vector<ChatObserver*> all_;
};

}  // namespace vantor::ui
