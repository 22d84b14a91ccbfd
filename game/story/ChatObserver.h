#pragma once
// Listens to what the chat interpreter shows and does, for the headless autoplay's transcript
// and for tests. Every call is optional.
#include <string>

#include "game/story/TagManager.h"

struct ChatData;

namespace vantor::ui {

enum class ePopoverUI : int;

class ChatObserver {
 public:
  using Tag = TagManager::Table::Tag;
  virtual ~ChatObserver() = default;
  // The interpreter takes up a record (before its delay), whatever it shows.
  virtual void OnRecordStarted(const ChatData& record) { (void)record; }
  // A record was shown: its cells were appended (or, for cell-less records, its wait ended).
  virtual void OnRecordShown(const ChatData& record) { (void)record; }
  // An overlay was opened for a record.
  virtual void OnOverlay(ePopoverUI overlay, const ChatData& record) {
    (void)overlay;
    (void)record;
  }
  // A choice record waits for a button.
  virtual void OnChoiceOffered(const ChatData& record) { (void)record; }
  // An action command is about to run.
  virtual void OnCommand(Tag::Command command, Tag::Parameter parameter, const std::string& value) {
    (void)command;
    (void)parameter;
    (void)value;
  }
  // An action command finished without an error.
  virtual void OnCommandDone(Tag::Command command, Tag::Parameter parameter, const std::string& value) {
    (void)command;
    (void)parameter;
    (void)value;
  }
  // The chain ended by itself at chat id chatId (Runaway: it ran a long way without waiting and
  // was stopped; StoryScene: an ending, a dream or a death took over).
  enum class ChainEnd { NoNextId, UnknownType, MissingRecord, Runaway, StoryScene };
  virtual void OnChainEnded(int chatId, ChainEnd reason) {
    (void)chatId;
    (void)reason;
  }
};

}  // namespace vantor::ui
