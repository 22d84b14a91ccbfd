#pragma once
// The story's one hook upward: the screen that hosts the chat, as the interpreter, the choices
// and the story scenes see it. The game screen implements it (and autoplay, headless); the story
// never includes the screens themselves.
//
// One host is current at a time: a host registers itself as Get() while it exists (the one made
// last wins; destroying it gives back the one before).
#include "game/story/StorySceneHandOver.h"

namespace vantor::ui {

class ChatHost {
 public:
  ChatHost();
  virtual ~ChatHost();
  ChatHost(const ChatHost&) = delete;
  ChatHost& operator=(const ChatHost&) = delete;

  // The current host, or null when there is none.
  static ChatHost* Get();

  // Taps on the chat and tab switches are ignored while false (story fades clear it).
  bool interactable = true;

  // The story scenes the ending commands hand over to; not owned, null when absent.
  IEndUIComponent* endUIComponent = nullptr;
  IDream2UIComponent* dream2UIComponent = nullptr;
  IDeathSceneMove* deathSceneMove = nullptr;

  // The chat's play and pause buttons pressable or not (off while a choice waits).
  virtual void SetPlayPauseBtnEnable(bool /*enable*/) {}
  // Tickets were spent on a choice: the balance shown changes (bounce: with its animation).
  virtual void OnTicketsSpent(bool /*bounce*/) {}
  // The ticket store, opened from a shortage message.
  virtual void OpenStore() {}
  // The chapter loader's two restarts: the chapter of the current chat id, and a restart at a
  // chat id. ResetChatDataPoc answers false (changing nothing) when the id's chapter has no tables.
  virtual void NextChapterStart() {}
  virtual bool ResetChatDataPoc(int /*id*/) { return false; }

 private:
  ChatHost* previous_ = nullptr;
};

}  // namespace vantor::ui
