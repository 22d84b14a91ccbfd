#pragma once
// What a headless autoplay run tells a listener besides its transcript: every record the chat
// takes up, every command that ran, every choice and the button taken, every ending, dream,
// interlude and death. The path explorer and the witness replay count coverage with it.
#include <string>

#include "game/story/TagManager.h"

struct ChatData;

namespace vantor::ui {

class AutoplayListener {
 public:
  using Tag = TagManager::Table::Tag;
  enum class Scene { RouteEnding, DreamEnding, Interlude, Death };

  virtual ~AutoplayListener() = default;
  virtual void OnRecord(const ChatData& record) { (void)record; }
  virtual void OnCommand(Tag::Command command, Tag::Parameter parameter, const std::string& value) {
    (void)command;
    (void)parameter;
    (void)value;
  }
  // Button `button` (from 0) of `buttons` was taken at a choice.
  virtual void OnChoice(const ChatData& record, int button, int buttons) {
    (void)record;
    (void)button;
    (void)buttons;
  }
  virtual void OnScene(Scene scene, int endId) {
    (void)scene;
    (void)endId;
  }
  // The play is over and its final save handed over; the run then waits for the disk.
  virtual void OnPlayEnded() {}
};

}  // namespace vantor::ui
