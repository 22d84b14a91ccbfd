#pragma once
// The requester of the offerwall (the store). For one request the adapter calls at most one of
// these, and none after the request was cancelled.
#include <string>

namespace vantor::plugin {

class IOfferwallListener {
 public:
  virtual ~IOfferwallListener() = default;
  virtual void OnOfferwallConnectFailed() = 0;
  virtual void OnOfferwallRequestFailed(const std::string& error) = 0;
  virtual void OnOfferwallDismiss() = 0;
};

}  // namespace vantor::plugin
