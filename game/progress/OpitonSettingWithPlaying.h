#pragma once
// Facts about play that survive a restart but are not story progress: end credits seen, the
// clear count, the review-request state and the day the notice window was closed. Kept in the
// preferences store; earlier builds kept them in the save-store file "PlayerData.bytes", read
// until Init() has moved them over.
#include "game/progress/DataManager.h"
#include "game/progress/SaveKeys.h"

namespace Manager {

class OpitonSettingWithPlaying {
 public:
  static constexpr const char* ConvertKey = "ConvertOptionSettingWithPlayingDataKey";
  static constexpr std::string_view PlayerDataFilePath = vantor::util::SaveKeys::PlayerDataFile;
  static constexpr const char* EndCreditDisplayedFactor = "EndCreditDisplayedFactor";
  static constexpr const char* ClearCountDataKey = "ClearCount";
  static constexpr const char* NoticeForceCloseCheckDAY = "NoticeForceCloseCheckDAY";
  static constexpr const char* GameReviewCheck = "GameReviewCheck";

  using GameReview = vantor::util::DataManager::GameReview;

  OpitonSettingWithPlaying();

  // The conversion step: copies credits, clear count and review state into the preferences.
  void Init();

  bool DidEndCreditDisplayed();
  void SetDidEndCreditDisplayed(bool value);
  int ClearCount();
  void DoSetClearCount(int count);
  GameReview GetGameReviewCheck();
  void DoSetGameReviewCheck(GameReview state);
  void SetGameReviewCheck(GameReview state) { DoSetGameReviewCheck(state); }
  // True when the notice was already closed today or is not to be shown.
  bool GetNoticeForceCloseCheckDAY();
  // Records today (local day of the month) as the day the notice was closed.
  void SetNoticeForceCloseCheckDAY();

  bool IsConverted() const { return _ConvertOptionSettingData; }

 private:
  bool _ConvertOptionSettingData = false;
};

}  // namespace Manager
