/*
 * Fetches the list and its pictures over HTTP and hands the results to callbacks. Load keeps at
 * most one list request, whose id is in listRequest_, while picture downloads run independently of
 * it and of each other. The callbacks share the alive_ flag with the controller, which tells them
 * whether it still exists.
 */
#include "game/plugins/gamelink/Controller.h"

#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/config/DeploymentSettings.h"
#include "game/progress/WallClock.h"

namespace Harnwick::RecommendationGamesLink::Core {

// A server address with or without a final slash gives the same result. An empty one gives an
// empty address, with which Load completes at once and without a list.
std::string Controller::DefaultJsonUrl() {
  std::string base = CoreSystem::DeploymentSettings::Instance().CONTENT_SERVER;
  if (base.empty()) return {};
  if (base.back() != '/') base += '/';
  return base + kListPath;
}

Controller::Controller(std::string jsonUrl) : _jsonURL(std::move(jsonUrl)) {}

// Picture requests are not cancelled here; their callbacks hold their own copy of the flag and
// return when they find it false.
Controller::~Controller() {
  *alive_ = false;
  if (engine::HttpClient* http = engine::HttpClient::Current(); http && listRequest_) http->Cancel(listRequest_);
}

void Controller::Load(std::function<void()> onComplete) {
  gameLinkData_.reset();
  engine::HttpClient* http = engine::HttpClient::Current();
  if (http && listRequest_) http->Cancel(listRequest_);  // superseded: its answer is dropped
  listRequest_ = 0;
  if (!http || _jsonURL.empty()) {
    if (onComplete) onComplete();
    return;
  }
  engine::HttpRequest request;
  request.method = "GET";
  const auto now = vantor::util::WallClock::Get().LocalNow().time_since_epoch().count();
  request.url = engine::Format("{0}?{1}", _jsonURL, now);
  request.connectTimeoutMillis = 5'000;
  request.timeoutMillis = 15'000;
  auto done = [this, alive = alive_, onComplete = std::move(onComplete)](const engine::HttpResponse& response) {
    // Must come before any use of this, which may be gone by now.
    if (!*alive) return;
    // Cleared before onComplete runs, so a Load started from there does not cancel a request that
    // has already finished.
    listRequest_ = 0;
    if (response.outcome == engine::HttpOutcome::Completed && response.status == 200 &&
        response.body.size() <= kMaxListBytes) {
      std::string error;
      gameLinkData_ = ParseGamesLinkData(response.body, &error);
      if (!gameLinkData_) engine::Log::Warning("cross-promotion list: ", error);
    }
    if (onComplete) onComplete();
  };
  listRequest_ = http->Send(std::move(request), std::move(done));
}

// With a list at "base/Velm/GameLink.json", both "a.png" and "/a.png" become "base/Velm/a.png": a
// leading slash does not lead to the server's root. An address with "://" in it is returned
// unchanged, whatever its scheme, so callers still need IsWebLink.
std::string Controller::Resolve(const std::string& url) const {
  if (url.find("://") != std::string::npos || url.empty()) return url;
  const size_t slash = _jsonURL.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : _jsonURL.substr(0, slash + 1);
  return folder + (url.front() == '/' ? url.substr(1) : url);
}

bool Controller::IsWebLink(const std::string& url) {
  auto starts = [&url](const char* scheme) {
    const std::string s(scheme);
    if (url.size() <= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

void Controller::DownloadPicture(const std::string& url,
                                 std::function<void(engine::Result<engine::ImagePixels>)> done) {
  engine::HttpClient* http = engine::HttpClient::Current();
  const std::string address = Resolve(url);
  // Checked after Resolve, so a relative address is judged by the full address it leads to.
  if (!http || !IsWebLink(address)) {
    if (done) done(engine::Error{engine::Concat(address, ": not a picture address the game loads")});
    return;
  }
  engine::HttpRequest request;
  request.method = "GET";
  request.url = address;
  request.connectTimeoutMillis = 5'000;
  request.timeoutMillis = 30'000;
  auto arrived = [alive = alive_, address, done = std::move(done)](const engine::HttpResponse& response) {
    if (!*alive || !done) return;
    if (response.outcome != engine::HttpOutcome::Completed || response.status != 200) {
      done(engine::Error{engine::Concat(address, ": ", response.error.empty() ? "no picture" : response.error)});
      return;
    }
    done(engine::ImageFile::Decode(response.body, kMaxPictureBytes, kMaxPicturePixels, address));
  };
  http->Send(std::move(request), std::move(arrived));
}

}  // namespace Harnwick::RecommendationGamesLink::Core
