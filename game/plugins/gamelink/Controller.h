#pragma once
// Loads the cross-promotion list from the content server (CONTENT_SERVER of the deployment
// settings + "RecommendationGamesLink/Velm/GameLink.json") and the entries' pictures, over the
// engine's HTTP client. One controller per window or button row.
//
// - Load(onComplete): forgets the list, asks for it again ("{url}?{seconds}" defeats caches) and
//   runs onComplete exactly once, on the main thread, whatever happened; a failed download or a
//   list that does not parse leaves gameLinkData() empty. A new Load supersedes a running one,
//   whose answer is dropped and whose onComplete never runs.
// - Picture addresses may be relative to the list's address; links open only with http or https.
// - DownloadPicture caps a picture at kMaxPictureBytes and kMaxPicturePixels before decoding.
// Answers that arrive after the controller is gone go nowhere.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/resource/ImageFile.h"
#include "game/plugins/gamelink/GameLinkData.h"

namespace Harnwick::RecommendationGamesLink::Core {

class Controller {
 public:
  static constexpr const char* kListPath = "RecommendationGamesLink/Velm/GameLink.json";
  static constexpr size_t kMaxListBytes = 256u << 10;
  static constexpr size_t kMaxPictureBytes = 4u << 20;
  static constexpr uint64_t kMaxPicturePixels = 2048ull * 2048ull;

  // The list's address on the content server of the deployment settings.
  static std::string DefaultJsonUrl();
  explicit Controller(std::string jsonUrl = DefaultJsonUrl());
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  void Load(std::function<void()> onComplete);
  const std::optional<GamesLinkData>& gameLinkData() const { return gameLinkData_; }
  const std::string& JsonUrl() const { return _jsonURL; }

  // url as an absolute address (a relative one is taken from the list's folder).
  std::string Resolve(const std::string& url) const;
  // An address the game may open: http or https only.
  static bool IsWebLink(const std::string& url);
  // Downloads and decodes a picture; done runs once on the main thread, unless the controller
  // is gone by then.
  void DownloadPicture(const std::string& url, std::function<void(engine::Result<engine::ImagePixels>)> done);

 private:
  std::string _jsonURL;
  std::optional<GamesLinkData> gameLinkData_;
  uint64_t listRequest_ = 0;  // the HTTP request of the running Load, 0 when none
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Harnwick::RecommendationGamesLink::Core
