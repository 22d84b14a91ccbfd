/*
 * Turns JSON text into a checked AudioConfig, or into an error for the first problem met. The two
 * helpers read single fields; Parse checks the root, then walks the categories and after them the
 * audios, because an audio may only name a category collected in the first pass. Each message
 * starts with the source name and the entry's index, so it points at the offending entry. The
 * result lists keep the order of the text.
 */
#include "engine/audio/AudioConfig.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/resource/Resources.h"

namespace engine::audio {
namespace {
using nlohmann::json;

// A missing "volume" gives 1, but one that is present and null or a string is an error. The range
// is tested as a double, before narrowing: 1.00000001 is refused here, while as a float it would
// round to 1 and pass.
Result<float> ReadVolume(const json& object, const std::string& where) {
  if (!object.contains("volume")) return 1.0f;
  const json& value = object["volume"];
  if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1) {
    return Error{where + ": \"volume\" must be a number from 0 to 1"};
  }
  return value.get<float>();
}

Result<std::string> ReadString(const json& object, const char* key, const std::string& where) {
  // The order of the tests matters: indexing a const json object with an absent key is undefined,
  // so contains() has to come first, and get() throws on a value that is no string.
  if (!object.contains(key) || !object[key].is_string() || object[key].get<std::string>().empty()) {
    return Error{where + ": \"" + key + "\" must be a non-empty string"};
  }
  return object[key].get<std::string>();
}
}  // namespace

Result<AudioConfig> AudioConfig::Parse(const std::string& text, const std::string& sourceName) {
  json root;
  // Only parse errors are caught. The later get() calls cannot throw for a wrong type, since a
  // type check comes before each of them; keep that pairing when adding fields.
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    return Error{sourceName + ": not valid JSON at byte " + std::to_string(e.byte)};
  }
  if (!root.is_object()) return Error{sourceName + ": expected an object with \"categories\" and \"audios\""};
  for (const char* key : {"categories", "audios"}) {
    if (!root.contains(key) || !root[key].is_array()) return Error{sourceName + ": \"" + key + "\" must be a list"};
  }

  AudioConfig config;
  std::set<std::string> categoryNames;
  for (size_t i = 0; i < root["categories"].size(); ++i) {
    const json& entry = root["categories"][i];
    const std::string where = sourceName + ": categories[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Error{where + ": expected an object"};
    auto name = ReadString(entry, "name", where);
    if (!name) return Error{name.ErrorMessage()};
    auto volume = ReadVolume(entry, where);
    if (!volume) return Error{volume.ErrorMessage()};
    if (!categoryNames.insert(name.Value()).second) return Error{where + ": category \"" + name.Value() + "\" twice"};
    config.categories.push_back(AudioCategory{name.Value(), volume.Value()});
  }

  std::set<std::string> ids;
  for (size_t i = 0; i < root["audios"].size(); ++i) {
    const json& entry = root["audios"][i];
    std::string where = sourceName + ": audios[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Error{where + ": expected an object"};
    AudioItem item;
    auto id = ReadString(entry, "id", where);
    if (!id) return Error{id.ErrorMessage()};
    item.id = id.Value();
    where += " (\"" + item.id + "\")";
    // insert() reports false in second when the id is already in the set, so the later of two
    // equal ids is the one named in the error.
    if (!ids.insert(item.id).second) return Error{where + ": audio id twice"};
    auto file = ReadString(entry, "file", where);
    if (!file) return Error{file.ErrorMessage()};
    if (auto ok = Resources::CheckResourcePath(file.Value()); !ok) return Error{where + ": " + ok.ErrorMessage()};
    item.file = file.Value();
    auto category = ReadString(entry, "category", where);
    if (!category) return Error{category.ErrorMessage()};
    if (!categoryNames.count(category.Value())) {
      return Error{where + ": category \"" + category.Value() + "\" is not in \"categories\""};
    }
    item.category = category.Value();
    // Without the key, the item keeps the default from AudioItem, which is no loop.
    if (entry.contains("loop")) {
      if (!entry["loop"].is_boolean()) return Error{where + ": \"loop\" must be true or false"};
      item.loop = entry["loop"].get<bool>();
    }
    auto volume = ReadVolume(entry, where);
    if (!volume) return Error{volume.ErrorMessage()};
    item.volume = volume.Value();
    config.audios.push_back(std::move(item));
  }
  return config;
}

}  // namespace engine::audio
