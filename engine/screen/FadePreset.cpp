/*
 * Turns JSON text into fade presets and builds the list from a folder of them. LoadFolder gathers
 * the .json paths, sorts them and passes each through ReadWholeFile and Parse, so a preset's place
 * in the sorted order becomes the id that At looks up. Failures travel back as Result errors that
 * name the file or folder, and one bad file abandons the whole list.
 */
#include "engine/screen/FadePreset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/HexColor.h"

namespace engine::screen {
namespace fs = std::filesystem;

Result<Color> ParseHexColor(const std::string& text) {
  // The qualified call reaches the engine's parser; unqualified, the name would find this function
  // and recurse.
  if (auto color = engine::ParseHexColor(text)) return *color;
  return Error{"colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA"};
}

Result<FadePreset> FadePresetList::Parse(const std::string& text, const std::string& name,
                                         const std::string& sourceName) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return Error{sourceName + ": not valid JSON at byte " + std::to_string(e.byte)};
  }
  if (!root.is_object()) return Error{sourceName + ": expected an object {\"time\": seconds, \"color\": \"#RRGGBBAA\"}"};
  FadePreset preset;
  preset.name = name;
  // contains is asked first because operator[] on a non-const object would insert a null for a
  // missing key.
  if (!root.contains("time") || !root["time"].is_number() || root["time"].get<double>() < 0) {
    return Error{sourceName + ": \"time\" must be a number of seconds, 0 or more"};
  }
  preset.time = root["time"].get<float>();
  if (!root.contains("color") || !root["color"].is_string()) {
    return Error{sourceName + ": \"color\" must be a string \"#RRGGBBAA\""};
  }
  auto color = ParseHexColor(root["color"].get<std::string>());
  if (!color) return Error{sourceName + ": " + color.ErrorMessage()};
  preset.color = color.Value();
  for (const auto& [key, value] : root.items()) {
    if (key != "time" && key != "color") Log::Warning(sourceName, ": unknown field \"", key, "\" ignored");
  }
  return preset;
}

Result<FadePresetList> FadePresetList::LoadFolder(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Error{folder + ": no fade preset folder"};
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
  }
  if (ec) return Error{folder + ": cannot list the folder: " + ec.message()};
  // Directory order is unspecified and ids are positions, so sorting keeps ids stable. Names
  // compare as text: 0_a.json, 10_b.json, 2_c.json is the sorted order, which makes 10_b.json
  // preset 1.
  std::sort(files.begin(), files.end());
  FadePresetList list;
  for (const auto& file : files) {
    auto text = ReadWholeFile(file.string());
    if (!text) return Error{file.string() + ": cannot read"};
    auto preset = Parse(text.Value(), file.stem().string(), file.string());
    if (!preset) return Error{preset.ErrorMessage()};
    list.Add(std::move(preset).Value());
  }
  return list;
}

const FadePreset& FadePresetList::At(int id) const {
  VELM_ASSERT(!presets_.empty(), "FadePresetList::At on an empty list");
  // With three presets, ids -1 and 3 both fall back to preset 0.
  if (id < 0 || static_cast<size_t>(id) >= presets_.size()) return presets_.front();
  return presets_[static_cast<size_t>(id)];
}

}  // namespace engine::screen
