#pragma once
// The cloud-save dialogues of the settings screen: a confirmation, a waiting message while the
// request runs, and a result message. Upload: the local save is written first, then both save
// files are sent. Download: the answer is checked when it arrives; a usable one is applied when
// the player presses the result's button (the local files rotated into their backups first,
// the game held still while they are replaced), then the completion re-enters the game.
//
// One request at a time: while a dialogue's request is open, Save and Load do nothing. The
// waiting message ignores the back key. The messages are held by ticket, so closing one never
// closes another message that reused the pooled instance.
//
// Ownership: one instance for the run (Instance()); it owns the game-service adapter (there is
// no plugin manager yet). The settings screen sets the hooks and calls Abandon() when it goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/cloudsave/IDataServerCallbackListener.h"
#include "game/progress/GameDataContainer.h"
#include "game/progress/SavedChatData.h"
#include "game/ui/settings/PopupTicket.h"

namespace vantor::plugin { class GameServiceSDKAdapter; }

class UserGameDataStorage : public vantor::net::IDataServerCallbackListener {
 public:
  // What the dialogues ask of the game screen.
  struct Hooks {
    // The chat view's replay list, saved with the upload and before a download replaces files.
    std::function<const std::vector<vantor::data::SavedChatData>*()> replayList;
    // Stops the chat, makes the screen non-interactive and turns autosave off (nothing may write
    // the save files while a download replaces them).
    std::function<void()> holdGame;
    // Undoes holdGame after a download that could not be applied.
    std::function<void()> releaseGame;
  };

  // A download answer read: whether it may be applied, the payload, and the reason otherwise
  // (the result code's name, or what is wrong with the payload).
  struct LoadVerdict {
    bool usable = false;
    vantor::util::GameDataContainer payload;
    std::string reason;
  };

  static UserGameDataStorage& Instance();
  // The upload dialogue.
  static void Save();
  // The download dialogue; onComplete runs once after a download has been applied.
  static void Load(std::function<void()> onComplete);

  UserGameDataStorage();
  ~UserGameDataStorage() override;

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // Where the requests go: the game-service adapter unless replaced (a test's stand-in server).
  using Request = std::function<void(vantor::net::IDataServerCallbackListener*)>;
  void SetRequests(Request save, Request load);
  // Forgets the open dialogue and the hooks (the screen that set them is gone; an open request
  // of a destroyed HTTP client never answers).
  void Abandon();
  // A dialogue's request is open (from the confirmation's OK to the result message).
  bool IsBusy() const { return busy_; }

  void SaveUserData();
  void LoadUserData(std::function<void()> onComplete);

  void OnSaveComplete(const Harnwick::API::UserGameData::ResponseData& response) override;
  void OnLoadComplete(const Harnwick::API::UserGameData::ResponseData& response) override;

  static LoadVerdict ReadLoadResponse(const Harnwick::API::UserGameData::ResponseData& response);
  // The result message's text for a language string with "{0}".
  static std::string FormatResult(int languageString, const std::string& reason);

 private:
  void ShowWaitingPopUp();
  void CloseWaitingPopUp();
  void ShowResult(const std::string& text, std::function<void()> onOk);
  void DoUpload();
  void DoApplyDownload(const vantor::util::GameDataContainer& payload);

  Hooks hooks_;
  std::unique_ptr<vantor::plugin::GameServiceSDKAdapter> adapter_;
  Request saveRequest_;
  Request loadRequest_;
  std::function<void()> _onCompleteCallBack;
  vantor::ui::settings::PopupTicket _waitingPopUp;
  bool busy_ = false;
  // Counts dialogues, so an answer to an abandoned request is ignored.
  unsigned generation_ = 0;
  unsigned requestGeneration_ = 0;
};
