/*
 * Runs the cloud upload and download as a chain of popups and callbacks. A confirmation starts the
 * request, the answer comes back through OnSaveComplete or OnLoadComplete, and a result message
 * ends the dialogue. busy_ marks the open request, while the generation counters tie confirmations
 * and answers to the screen that started them. A download takes one step more: ReadLoadResponse
 * judges the answer, and only the button of the result message leads on to DoApplyDownload, which
 * replaces the local files.
 */
#include "game/ui/settings/UserGameDataStorage.h"

#include "engine/core/Log.h"
#include "game/cloudsave/GameDataPayload.h"
#include "game/cloudsave/ResultCode.h"
#include "game/localisation/StringTable.h"
#include "game/plugins/GameServiceSDKAdapter.h"
#include "game/progress/DataManager.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/settings/CloudSaveTexts.h"

namespace {

namespace text = vantor::ui::settings::text;
using Harnwick::API::UserGameData::ResponseData;
using Harnwick::API::UserGameData::ResultCode;
using Harnwick::API::UserGameData::ResultCodeName;
using vantor::UIExtension::PopupMessage;
using vantor::UIExtension::PopupMessageUtility;
using vantor::util::DataManager;

std::string Lang(int number) { return Manager::StringTable().Lang(number).content; }

PopupMessage* NewMessage(PopupMessageUtility::MessageType type) {
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  return popups ? popups->CreateMessage(type) : nullptr;
}

// A confirmation: OK runs onOk after the message is gone; Cancel (or the back key) only closes.
void Confirm(int question, std::function<void()> onOk) {
  PopupMessage* message = NewMessage(PopupMessageUtility::MessageType::TwoButton);
  if (!message) {
    engine::Log::Error("cloud save: no popup to ask with; nothing is sent");
    return;
  }
  vantor::ui::settings::PopupTicket ticket(message);
  auto ok = [ticket, onOk = std::move(onOk)]() mutable {
    // The question goes first because onOk opens the waiting message.
    ticket.Close();
    onOk();
  };
  auto cancel = [ticket]() mutable { ticket.Close(); };
  message->SetupElement(Lang(question), Lang(text::OK), std::move(ok), Lang(text::CANCEL), std::move(cancel), {});
}

}  // namespace

UserGameDataStorage& UserGameDataStorage::Instance() {
  static UserGameDataStorage _storage;
  return _storage;
}

void UserGameDataStorage::Save() { Instance().SaveUserData(); }
void UserGameDataStorage::Load(std::function<void()> onComplete) { Instance().LoadUserData(std::move(onComplete)); }

UserGameDataStorage::UserGameDataStorage() : adapter_(std::make_unique<vantor::plugin::GameServiceSDKAdapter>()) {
  SetRequests({}, {});
}

// An empty request stands for the adapter's own, so SetRequests({}, {}) restores the default. The
// lambdas keep a plain pointer to the adapter, which this object owns for as long as it holds the
// requests.
void UserGameDataStorage::SetRequests(Request save, Request load) {
  auto* adapter = adapter_.get();
  saveRequest_ = save ? std::move(save) : Request([adapter](auto* listener) { adapter->SaveGameDataToServer(listener); });
  loadRequest_ = load ? std::move(load) : Request([adapter](auto* listener) { adapter->LoadGameDataFromServer(listener); });
}
// Defined here because the header only forward-declares the adapter, and unique_ptr needs the
// complete type to delete it.
UserGameDataStorage::~UserGameDataStorage() = default;

void UserGameDataStorage::Abandon() {
  hooks_ = {};
  _onCompleteCallBack = nullptr;
  _waitingPopUp = {};
  busy_ = false;
  // Makes open confirmations stale: one that captured generation 0 finds 1 when its OK is pressed
  // and sends nothing.
  ++generation_;
}

// ---- messages ---------------------------------------------------------------------------------

void UserGameDataStorage::ShowWaitingPopUp() {
  // An earlier waiting message must be closed before its ticket is overwritten below, since it has
  // no button of its own to close it.
  CloseWaitingPopUp();
  PopupMessage* message = NewMessage(PopupMessageUtility::MessageType::NoButton);
  if (!message) return;
  message->SetupElement(Lang(text::WAITING));
  message->ignoreBackKey = true;
  _waitingPopUp = vantor::ui::settings::PopupTicket(message);
}

void UserGameDataStorage::CloseWaitingPopUp() { _waitingPopUp.Close(); }

// Without a popup the text goes to the log and onOk does not run, so a download is not applied in
// that case.
void UserGameDataStorage::ShowResult(const std::string& shown, std::function<void()> onOk) {
  PopupMessage* message = NewMessage(PopupMessageUtility::MessageType::OneButton);
  if (!message) {
    engine::Log::Warning("cloud save: ", shown);
    return;
  }
  vantor::ui::settings::PopupTicket ticket(message);
  auto ok = [ticket, onOk = std::move(onOk)]() mutable {
    ticket.Close();
    if (onOk) onOk();
  };
  message->SetupElement(shown, Lang(text::OK), std::move(ok), {});
}

std::string UserGameDataStorage::FormatResult(int languageString, const std::string& reason) {
  std::string shown = Lang(languageString);
  // Only the first "{0}" is replaced; a language string without one is returned unchanged and the
  // reason is not shown.
  const size_t at = shown.find("{0}");
  if (at != std::string::npos) shown.replace(at, 3, reason);
  return shown;
}

// ---- upload -----------------------------------------------------------------------------------

void UserGameDataStorage::SaveUserData() {
  if (busy_) return;
  Confirm(text::SAVE_CONFIRM, [this, generation = generation_] {
    // busy_ is set only after an OK, so the check before the question is not enough: another
    // dialogue may have started its request while this question was open.
    if (generation == generation_ && !busy_) DoUpload();
  });
}

void UserGameDataStorage::DoUpload() {
  // Both values are set before saveRequest_ is called, so even an answer given inside that call
  // passes the test in OnSaveComplete.
  busy_ = true;
  requestGeneration_ = generation_;
  ShowWaitingPopUp();
  // The upload carries this moment's state: the local save must be written (and readable)
  // before anything is sent, or the server would get older files under a success message.
  const std::vector<vantor::data::SavedChatData>* list = hooks_.replayList ? hooks_.replayList() : nullptr;
  engine::Status saved = DataManager::TryToSaveUserGameData(list);
  // The save is read back as the upload would read it; an empty progress part counts as a failure
  // even though the write reported success.
  if (saved && DataManager::GenerateUploadSaveData().autoSavedData.empty()) {
    saved = engine::Error{"the local save cannot be read back"};
  }
  if (!saved) {
    engine::Log::Error("cloud save: the local save failed, nothing is sent: ", saved.ErrorMessage());
    // No request was sent, so no callback will come to clear busy_ or close the waiting message;
    // both are done here.
    busy_ = false;
    CloseWaitingPopUp();
    ShowResult(FormatResult(text::SAVE_FAILED, saved.ErrorMessage()), {});
    return;
  }
  saveRequest_(this);
}

void UserGameDataStorage::OnSaveComplete(const ResponseData& response) {
  // Drops an answer that no open request waits for, such as a repeated one or one that comes after
  // Abandon cleared busy_.
  if (!busy_ || requestGeneration_ != generation_) return;
  busy_ = false;
  CloseWaitingPopUp();
  if (response.ResultCode == static_cast<int>(ResultCode::SUCCESS)) {
    ShowResult(Lang(text::SAVE_DONE), {});
  } else {
    engine::Log::Warning("cloud save: upload failed: ", ResultCodeName(response.ResultCode), " ", response.Description);
    ShowResult(FormatResult(text::SAVE_FAILED, ResultCodeName(response.ResultCode)), {});
  }
}

// ---- download ---------------------------------------------------------------------------------

void UserGameDataStorage::LoadUserData(std::function<void()> onComplete) {
  if (busy_) return;
  // Stored before the question is answered; after a Cancel it stays until the next Load replaces
  // it or Abandon clears it.
  _onCompleteCallBack = std::move(onComplete);
  Confirm(text::LOAD_CONFIRM, [this, generation = generation_] {
    if (generation != generation_ || busy_) return;
    busy_ = true;
    requestGeneration_ = generation_;
    ShowWaitingPopUp();
    loadRequest_(this);
  });
}

// Works on the response alone and changes no dialogue state. usable starts as false, so each early
// return is a rejection, and the first test that fails supplies the reason: result code, empty
// text, unreadable JSON, no progress part, then the check of the save data itself.
UserGameDataStorage::LoadVerdict UserGameDataStorage::ReadLoadResponse(const ResponseData& response) {
  LoadVerdict verdict;
  if (response.ResultCode != static_cast<int>(ResultCode::SUCCESS)) {
    verdict.reason = ResultCodeName(response.ResultCode);
    return verdict;
  }
  const std::string empty = ResultCodeName(static_cast<int>(ResultCode::EmptyGameData));
  if (response.GameData.empty()) {
    verdict.reason = empty;
    return verdict;
  }
  auto payload = Harnwick::API::UserGameData::GameDataPayloadFromJson(response.GameData);
  if (!payload) {
    verdict.reason = "RESPONSE_ERROR: " + payload.ErrorMessage();
    return verdict;
  }
  // Without its progress part a download would start a new game over the player's progress.
  if (payload.Value().autoSavedData.empty()) {
    verdict.reason = empty;
    return verdict;
  }
  if (engine::Status checked = DataManager::CheckDownloadedSaveData(payload.Value()); !checked) {
    verdict.reason = "RESPONSE_ERROR: " + checked.ErrorMessage();
    return verdict;
  }
  verdict.usable = true;
  verdict.payload = std::move(payload.Value());
  return verdict;
}

void UserGameDataStorage::OnLoadComplete(const ResponseData& response) {
  if (!busy_ || requestGeneration_ != generation_) return;
  busy_ = false;
  CloseWaitingPopUp();
  LoadVerdict verdict = ReadLoadResponse(response);
  if (!verdict.usable) {
    engine::Log::Warning("cloud save: download not applied: ", verdict.reason, " ", response.Description);
    ShowResult(FormatResult(text::LOAD_FAILED, verdict.reason), {});
    return;
  }
  // Applied only when the player presses the button; closing the app before keeps the old save.
  auto apply = [this, generation = generation_, payload = std::move(verdict.payload)] {
    // The payload lives in the button's callback until the player presses it; if Abandon has run
    // by then, the generation differs and the files stay as they are.
    if (generation == generation_) DoApplyDownload(payload);
  };
  ShowResult(Lang(text::LOAD_DONE), std::move(apply));
}

void UserGameDataStorage::DoApplyDownload(const vantor::util::GameDataContainer& payload) {
  // Nothing may write the files from here on: no chat step, no focus-loss or quit save.
  if (hooks_.holdGame) hooks_.holdGame();
  // The state before the download goes into the backups, so it can be restored.
  engine::Status status = DataManager::Backup();
  // Runs only after a successful backup. Either failure ends in the same branch, which releases
  // the game and shows the reason.
  if (status) status = DataManager::ApplyDownloadedSaveData(payload);
  if (!status) {
    engine::Log::Error("cloud save: the download could not replace the save files: ", status.ErrorMessage());
    if (hooks_.releaseGame) hooks_.releaseGame();
    ShowResult(FormatResult(text::LOAD_FAILED, status.ErrorMessage()), {});
    return;
  }
  // The callback is moved to a local and the member cleared before the call, so it runs once and
  // the callback may itself call Abandon or Load without destroying the function being run. The
  // game stays held on this path, because the completion re-enters it.
  std::function<void()> onComplete = std::move(_onCompleteCallBack);
  _onCompleteCallBack = nullptr;
  if (onComplete) onComplete();
}
