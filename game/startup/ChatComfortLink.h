#pragma once
// Keeps the chat in step with the player's comfort options that change how it looks: the text
// size and the high-contrast palette remake the chat cell templates and reflow the chat at the
// record the player reads; the sound captions switch the caption lines on or off. Changes made
// on the settings screen take effect at once.
//
// Ownership: made by the app's root, which owns the templates it fills; it holds the options'
// subscription and gives it back when it goes, which must be before the chat and the options go.
#include <memory>

#include "engine/platform/RenderDevice.h"
#include "game/progress/AccessibilityOptions.h"
#include "game/story/ChatCellStyle.h"
#include "game/story/TemplateManager.h"

namespace vantor::ui {
class ChatUIComponent;
class ChatView;
}  // namespace vantor::ui

class ChatComfortLink {
 public:
  // Makes the templates of the options' look into templates (device: the bubbles' pictures).
  ChatComfortLink(Manager::AccessibilityOptions& options, engine::RenderDevice* device,
                  std::unique_ptr<TemplateManager>& templates);
  ~ChatComfortLink();
  ChatComfortLink(const ChatComfortLink&) = delete;
  ChatComfortLink& operator=(const ChatComfortLink&) = delete;

  // The chat look the options ask for, made from the game's own.
  static vantor::ui::ChatCellStyle LookOf(const Manager::AccessibilityOptions& options);

  // The chat to keep in step (null: none); it takes the current look and captions at once.
  void Attach(vantor::ui::ChatUIComponent* chat, vantor::ui::ChatView* view);

 private:
  void OnChanged(Manager::AccessibilityOptions::Option option);

  Manager::AccessibilityOptions& options_;
  engine::RenderDevice* device_;
  std::unique_ptr<TemplateManager>& templates_;
  vantor::ui::ChatUIComponent* chat_ = nullptr;
  vantor::ui::ChatView* view_ = nullptr;
  int token_ = 0;
};
