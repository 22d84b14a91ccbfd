/*
 * Parses the list strictly: a missing field keeps its default, but a field of the wrong type
 * rejects the whole list, not just its entry. ReadLink handles one store of an entry, and
 * ParseGamesLinkData adds the position to the error.
 */
#include "game/plugins/gamelink/GameLinkData.h"

#include <nlohmann/json.hpp>

namespace Harnwick::RecommendationGamesLink::Core {

namespace {

using nlohmann::json;

// Returns false only for a wrong type. A missing store or text returns true and leaves the fields
// of out empty.
bool ReadLink(const json& entry, const char* store, LinkData& out) {
  auto it = entry.find(store);
  if (it == entry.end()) return true;  // a store without links is carried empty
  if (!it->is_object()) return false;
  for (auto [name, field] : {std::pair{"imageURL", &out.imageURL}, std::pair{"linkAddress", &out.linkAddress}}) {
    auto f = it->find(name);
    if (f == it->end()) continue;
    if (!f->is_string()) return false;
    *field = f->get<std::string>();
  }
  return true;
}

}  // namespace

std::optional<GamesLinkData> ParseGamesLinkData(const std::string& text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<GamesLinkData> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The last argument turns exceptions off, so broken text gives a discarded value, which the next
  // line tests.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("GameLink.json is not a JSON object");
  GamesLinkData list;
  if (auto e = root.find("enable"); e != root.end()) {
    if (!e->is_boolean()) return fail("GameLink.json: \"enable\" must be true or false");
    list.enable = e->get<bool>();
  }
  auto datas = root.find("datas");
  // A list without "datas" is valid and empty, and keeps the "enable" value read above.
  if (datas == root.end()) return list;
  if (!datas->is_array()) return fail("GameLink.json: \"datas\" must be a list");
  for (size_t i = 0; i < datas->size(); ++i) {
    const json& entry = (*datas)[i];
    MarketAppData app;
    // Positions count from 0, so the third entry is reported as datas[2].
    const std::string where = "GameLink.json: datas[" + std::to_string(i) + "]";
    if (!entry.is_object()) return fail(where + " must be an object");
    if (!ReadLink(entry, "GooglePlay", app.GooglePlay) || !ReadLink(entry, "AppleAppStore", app.AppleAppStore))
      return fail(where + ": a store's links must be an object of texts");
    if (auto size = entry.find("Size"); size != entry.end()) {
      if (!size->is_number_integer()) return fail(where + ": \"Size\" must be a whole number");
      app.Size = size->get<int>();
    }
    list.datas.push_back(std::move(app));
  }
  return list;
}

}  // namespace Harnwick::RecommendationGamesLink::Core
