/*
 * Decides from the chat id and the saved review state whether to put a question to the player, and
 * runs the caller's callback once that is settled. RequestReview stores the callback in the one
 * static slot, so a second request replaces the first. The question methods each open a dialogue
 * through Ask, and their final answers save the new state before Continue hands control back.
 * Every branch has to reach Continue, or the story stays stopped.
 */
#include "game/ui/review/RequestReviewManager.h"

#include <cstdio>
#include <memory>

#include "engine/frame/Engine.h"
#include "engine/platform/Platform.h"
#include "game/config/Define.h"
#include "game/config/VersionInfo.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/ui/popups/PopupMessageUtility.h"

namespace vantor::util {

namespace {

using vantor::global::Define;
using vantor::UIExtension::PopupMessage;
using vantor::UIExtension::PopupMessageUtility;
using Review = DataManager::GameReview;

std::string Lang(int number) { return Manager::StringTable().Lang(number).content; }

// An empty address or no running engine makes this do nothing, and the callers go on to save their
// state and continue regardless.
void Open(const std::string& address) {
  if (address.empty()) return;
  if (engine::Engine* e = engine::Engine::Current()) e->GetPlatform().OpenURL(address);
}

// A two-button dialogue; each button closes it before its action. Closed any other way (the back
// key), onDismiss runs instead, so the story always goes on. Without popups nothing can be asked
// and the story goes on at once.
void Ask(int text, int yes, std::function<void()> onYes, int no, std::function<void()> onNo,
         std::function<void()> onDismiss, std::function<void()> goOn) {
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  PopupMessage* message = popups ? popups->CreateMessage(PopupMessageUtility::MessageType::TwoButton) : nullptr;
  if (!message) {
    goOn();
    return;
  }
  // The buttons hold a handle instead of the raw pointer, since the popup may be gone by the time
  // one of them runs.
  const engine::ComponentHandle<PopupMessage> popup(message);
  // Shared by the three lambdas, so whichever runs first is seen by the others.
  auto answered = std::make_shared<bool>(false);
  auto first = [popup, answered, onYes = std::move(onYes)] {
    *answered = true;
    // The flag is already set here, so if disposing triggers the closed handler, onDismiss does
    // not run on top of the button's own action.
    if (auto* m = popup.Get()) m->Dispose();
    onYes();
  };
  auto second = [popup, answered, onNo = std::move(onNo)] {
    *answered = true;
    if (auto* m = popup.Get()) m->Dispose();
    onNo();
  };
  auto closed = [answered, onDismiss = std::move(onDismiss)] {
    if (*answered) return;
    *answered = true;
    onDismiss();
  };
  message->SetupElement(Lang(text), Lang(yes), std::move(first), Lang(no), std::move(second), std::move(closed));
}

std::string Device() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->GetPlatform().Device().model : std::string("unknown");
}

std::string DeviceOs() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return "unknown";
  const auto& d = e->GetPlatform().Device();
  // "Android" with version "14" gives "Android 14"; an empty version gives the name alone, without
  // a trailing space.
  return d.osVersion.empty() ? d.osName : d.osName + " " + d.osVersion;
}

}  // namespace

void RequestReviewManager::RequestReview(int value, std::function<void()> callback) {
  m_CallBack = std::move(callback);
  // Integer division drops the position inside the chapter and leaves the chapter number.
  const int chapter = value / Define::CHAPTER_DIGIT_VAR;
  const Review state = DataManager::GetGameReviewCheck();
  // The second question depends on the first: a player whose state is still None at REQUEST_STEP2
  // is not asked there, and Done matches neither branch.
  if (state == Review::None && chapter == Define::REQUEST_STEP1) RequestFirst();
  else if (state == Review::More && chapter == Define::REQUEST_STEP2) RequestMore();
  else Continue();
}

void RequestReviewManager::Continue() {
  // The slot is emptied before the call, so the callback runs once and may itself start a new
  // request without having its callback wiped afterwards.
  auto callback = std::move(m_CallBack);
  m_CallBack = nullptr;
  if (callback) callback();
}

void RequestReviewManager::RequestFirst() {
  auto rate = [] {
    DoGoToMarketPage();
    DataManager::SetGameReviewCheck(Review::Done);
    Continue();
  };
  auto later = [] {
    DataManager::SetGameReviewCheck(Review::More);
    Continue();
  };
  // Closing the dialogue counts as "later". When no popup can be made, plain Continue runs and the
  // state stays None, so the question is still open.
  Ask(kReviewText, kReviewYes, rate, kReviewLater, later, later, Continue);
}

void RequestReviewManager::RequestMore() {
  auto dismissed = [] {
    DataManager::SetGameReviewCheck(Review::Done);
    Continue();
  };
  // Neither button saves anything here; the follow-up dialogue does so when it ends. Without
  // popups the state stays More.
  Ask(kRequestMoreText, kRequestMoreYes, RequestMoreReview, kRequestMoreNo, RequestCM, dismissed, Continue);
}

void RequestReviewManager::RequestMoreReview() {
  auto rate = [] {
    DoGoToMarketPage();
    DataManager::SetGameReviewCheck(Review::Done);
    Continue();
  };
  auto no = [] {
    DataManager::SetGameReviewCheck(Review::Done);
    Continue();
  };
  // Unlike the earlier two questions, a popup that cannot be made here also saves Done, because
  // the last argument is the same handler as a refusal.
  Ask(kReviewText, kReviewYes, rate, kReviewLater, no, no, no);
}

void RequestReviewManager::RequestCM() {
  auto mail = [] {
    Open(FeedbackMailAddress());
    DataManager::SetGameReviewCheck(Review::Done);
    Continue();
  };
  auto no = [] {
    DataManager::SetGameReviewCheck(Review::Done);
    Continue();
  };
  Ask(kFeedbackText, kFeedbackYes, mail, kFeedbackNo, no, no, no);
}

// Works on bytes, so each byte of a multi-byte UTF-8 character gets its own escape. "a b+c" first
// becomes "a+b%2Bc" and then "a%20b%2Bc".
std::string RequestReviewManager::EscapeURL(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      // Room for the percent sign, two hex digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  std::string spaced;
  // A plus in the input is already "%2B" at this point, so each "+" found here stands for a space.
  for (char c : out) spaced += c == '+' ? std::string("%20") : std::string(1, c);
  return spaced;
}

void RequestReviewManager::DoGoToMarketPage() { Open(Define::GOOGLEPLAY_URL()); }

std::string RequestReviewManager::FeedbackMailAddress() {
  const std::string product = kProductName;
  const std::string subject = "Requirements for improvement (" + product + ") ";
  const std::string body = "Please write here \n\n\n\n________\nApp : " + product + "(" +
                           std::string(CoreSystem::VersionInfo::version) + ")\n\nDevice Model : " + Device() +
                           "\n\nDevice OS : " + DeviceOs() + "\n\n________";
  // Only subject and body are escaped; the separators around them must stay literal for the mail
  // app to split the address.
  return "mailto:" + Define::CM_ADRESS() + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(body);
}

}  // namespace vantor::util
