#include "game/cloudsave/GameDataPayload.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

namespace Harnwick::API::UserGameData {
namespace {

// Written by hand: a save file is tens of kilobytes, and one number per byte through a JSON
// library would build a node per byte.
void AppendBytes(std::string& out, const char* name, const std::vector<uint8_t>& bytes) {
  out += '"';
  out += name;
  out += "\":[";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(bytes[i]);
  }
  out += ']';
}

engine::Status ReadBytes(const nlohmann::json& root, const char* name, std::vector<uint8_t>& out) {
  auto it = root.find(name);
  if (it == root.end() || it->is_null()) return {};  // a missing file travels as nothing
  if (!it->is_array()) return engine::Error{engine::Format("the save payload's \"{0}\" is not an array", name)};
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& value = (*it)[i];
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 255) {
      return engine::Error{engine::Format("the save payload's \"{0}\" holds a value that is not a byte at index {1}",
                                          name, i)};
    }
    out.push_back(static_cast<uint8_t>(value.get<int64_t>()));
  }
  return {};
}

}  // namespace

std::string GameDataPayloadToJson(const GameDataPayload& payload) {
  std::string out;
  out.reserve(64 + 4 * (payload.autoSavedData.size() + payload.collectibleItemData.size()));
  out += '{';
  AppendBytes(out, "autoSavedData", payload.autoSavedData);
  out += ',';
  AppendBytes(out, "chapterInitialData", payload.chapterInitialData);
  out += ',';
  AppendBytes(out, "collectibleItemData", payload.collectibleItemData);
  out += '}';
  return out;
}

engine::Result<GameDataPayload> GameDataPayloadFromJson(const std::string& text) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return engine::Error{engine::Format("the save payload is not valid JSON: {0}", e.what())};
  }
  if (!root.is_object()) return engine::Error{"the save payload is not a JSON object"};
  GameDataPayload payload;
  for (auto [name, field] : {std::pair{"autoSavedData", &payload.autoSavedData},
                             std::pair{"chapterInitialData", &payload.chapterInitialData},
                             std::pair{"collectibleItemData", &payload.collectibleItemData}}) {
    if (auto status = ReadBytes(root, name, *field); !status) return engine::Error{status.ErrorMessage()};
  }
  return payload;
}

}  // namespace Harnwick::API::UserGameData
