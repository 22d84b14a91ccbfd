#pragma once
// The requester of a rewarded video (the store). For one request the adapter calls exactly one
// of: OnRewardedAdLoadFailed, OnRewardedAdShowFailed, or OnRewardedAdRewarded followed by
// OnRewardedAdClosed, or OnRewardedAdClosed alone (closed before the reward).
namespace vantor::plugin {

class IRewardedAdCallback {
 public:
  virtual ~IRewardedAdCallback() = default;
  virtual void OnRewardedAdLoadFailed(int errorCode) = 0;
  virtual void OnRewardedAdShowFailed(int errorCode) = 0;
  virtual void OnRewardedAdClosed() = 0;
  virtual void OnRewardedAdRewarded(bool success, double amount) = 0;
};

}  // namespace vantor::plugin
