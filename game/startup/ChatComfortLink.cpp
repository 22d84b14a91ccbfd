#include "game/startup/ChatComfortLink.h"

#include "game/story/ChatCellTemplates.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatView.h"

using Option = Manager::AccessibilityOptions::Option;

ChatComfortLink::ChatComfortLink(Manager::AccessibilityOptions& options, engine::RenderDevice* device,
                                 std::unique_ptr<TemplateManager>& templates)
    : options_(options), device_(device), templates_(templates) {
  templates_ = vantor::ui::MakeChatCellTemplates(LookOf(options_), device_);
  token_ = options_.Subscribe([this](Option option) { OnChanged(option); });
}

ChatComfortLink::~ChatComfortLink() { options_.Unsubscribe(token_); }

vantor::ui::ChatCellStyle ChatComfortLink::LookOf(const Manager::AccessibilityOptions& options) {
  return vantor::ui::ChatCellStyle{}.Comfort(options.TextScale(), options.HighContrast());
}

void ChatComfortLink::Attach(vantor::ui::ChatUIComponent* chat, vantor::ui::ChatView* view) {
  chat_ = chat;
  view_ = view;
  if (chat_) chat_->SetSoundCaptions(options_.Captions());
  const vantor::ui::ChatCellStyle look = LookOf(options_);
  // The game's own look needs no reflow: the view was built with it.
  if (view_ && (look.textScale != 1 || look.highContrast)) view_->SetLook(look);
}

void ChatComfortLink::OnChanged(Option option) {
  if (option == Option::Captions) {
    if (chat_) chat_->SetSoundCaptions(options_.Captions());
    return;
  }
  if (option != Option::TextSize && option != Option::HighContrast) return;
  const vantor::ui::ChatCellStyle look = LookOf(options_);
  // The new templates register themselves before the old ones go; the view drops the cells made
  // from the old ones before it fills any from the new.
  std::unique_ptr<TemplateManager> fresh = vantor::ui::MakeChatCellTemplates(look, device_);
  templates_ = std::move(fresh);
  if (view_) view_->SetLook(look);
}
