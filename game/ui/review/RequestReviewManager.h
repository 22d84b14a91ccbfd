#pragma once
// Asks the player to rate the game at two points of the story: leaving chapter REQUEST_STEP1 (3)
// never asked before, and leaving chapter REQUEST_STEP2 (5) after "later". The second ask
// offers the store page or, to a player who is not enjoying it, a feedback mail. After the
// second ask, whatever the answer, the player is never asked again. The story goes on from the
// callback once the dialogue is over (at once when there is nothing to ask).
//
// Called where a dream ending moves on to the next chapter, with the current chat id (already
// the next chapter's first id there).
#include <functional>
#include <string>

namespace vantor::util {

class RequestReviewManager {
 public:
  static constexpr int kRequestMoreText = 28, kRequestMoreYes = 29, kRequestMoreNo = 30;
  static constexpr int kReviewText = 31, kReviewYes = 32, kReviewLater = 33;
  static constexpr int kFeedbackText = 34, kFeedbackYes = 35, kFeedbackNo = 36;
  static constexpr const char* kProductName = "Velm";

  static void RequestReview(int value, std::function<void()> callback);
  // The engine's URL escaping, with every "+" then made "%20".
  static std::string EscapeURL(const std::string& text);
  static void DoGoToMarketPage();
  // The address of the feedback mail (subject and body escaped).
  static std::string FeedbackMailAddress();

 private:
  static void RequestFirst();
  static void RequestMore();
  static void RequestMoreReview();
  static void RequestCM();
  static void Continue();

  static inline std::function<void()> m_CallBack;
};

}  // namespace vantor::util
