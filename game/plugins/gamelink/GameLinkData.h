#pragma once
// The cross-promotion list, "GameLink.json" on the maker's content server: the sister games in
// display order, each with its picture and store link for the two stores (only GooglePlay is
// used), and the size of its entry (0 normal, 1 large; others are not shown in the window).
#include <optional>
#include <string>
#include <vector>

namespace Harnwick::RecommendationGamesLink::Core {

struct LinkData {
  std::string imageURL;
  std::string linkAddress;
};

struct MarketAppData {
  LinkData GooglePlay;
  LinkData AppleAppStore;
  int Size = 0;
};

struct GamesLinkData {
  std::vector<MarketAppData> datas;
  bool enable = false;
};

// The list in text; none when it is not JSON of this shape (error says what and where).
std::optional<GamesLinkData> ParseGamesLinkData(const std::string& text, std::string* error = nullptr);

}  // namespace Harnwick::RecommendationGamesLink::Core
