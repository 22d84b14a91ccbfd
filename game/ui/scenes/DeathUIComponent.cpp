/*
 * Shows the death texts, empties the chat behind them and waits for a tap to leave. InitUI must
 * run before LazyInitUI, which starts the delay for the tap.
 */
#include "game/ui/scenes/DeathUIComponent.h"

#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

using vantor::global::Define;

DeathUIComponent& DeathUIComponent::Build(engine::Node& parent, ChatUIComponent& chat) {
  engine::Node& root = BuildRoot(parent, "DeathUIComponent");
  auto& scene = root.AddComponent<DeathUIComponent>();
  scene.chat_ = &chat;
  scene.titleText = &AddText(root, "TitleText", 160, 160, 80, {236, 90, 90, 255});
  scene.subtitleText = &AddText(root, "SubtitleText", -60, 260, 44, {226, 230, 242, 255});
  scene.continueText = &AddText(root, "ContinueText", -800, 80, 34, {160, 168, 190, 255});
  return scene;
}

void DeathUIComponent::InitUI(int id) {
  // Drops calls still scheduled from an earlier showing, which could otherwise act on this one.
  engine::CancelInvoke(this);
  interactable = false;
  Open();
  const Manager::StringTable strings;
  const ::End* end = DataBaseManager::Ins().GetEnd(id);
  titleText->SetText(strings.Lang(id).content);
  // The title comes from the id itself, so it appears even when the table has no entry; only the
  // subtitle is then empty.
  subtitleText->SetText(end ? strings.Lang(end->subtitleCode).content : std::string());
  continueText->SetText(strings.Lang(Define::TAP_TO_CONTINUE).content);
  continueText->GetNode().SetActive(false);
  // The conversation that led here is over: a save made while the death shows keeps it out.
  if (chat_) {
    chat_->StopChat();
    chat_->SaveChatDataList().clear();
    chat_->CellClear();
  }
}

void DeathUIComponent::LazyInitUI() {
  // The screen may have been closed during the fade.
  if (IsOpen()) EnableAfterDelay(continueText);
}

void DeathUIComponent::OnTapAction() {
  continueText->GetNode().SetActive(false);
  // The screen does not close itself; that is left to the hook's scene move.
  if (leave_) leave_();
}

}  // namespace vantor::ui
