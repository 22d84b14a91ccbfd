// The JSON forms of the cloud save records. nlohmann's ordered_json keeps the fields in the
// order they are written, and dump() without an indent writes no white space.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/platform/DeviceFacts.h"
#include "game/cloudsave/DeviceInfo.h"
#include "game/cloudsave/RequestLoadData.h"
#include "game/cloudsave/RequestSaveData.h"
#include "game/cloudsave/ResponseData.h"

namespace Harnwick::API::UserGameData {
namespace {

using Json = nlohmann::ordered_json;

// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes rather than
// making the whole request fail.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Shared by DeviceInfo::ToJson and both requests, so the device object has the same fields in the
// same order wherever it appears.
Json DeviceJson(const DeviceInfo& info) {
  Json json = Json::object();
  json["DeviceModel"] = info.DeviceModel;
  json["DeviceType"] = info.DeviceType;
  json["OSType"] = info.OSType;
  return json;
}

}  // namespace

DeviceInfo DeviceInfo::FromDevice(const engine::DeviceFacts& device) {
  DeviceInfo info;
  info.DeviceModel = device.model;
  // The engine has no separate user-visible device name on desktops: the model serves.
  info.DeviceType = device.model;
  // The space is added only when there is a version: "Linux" and "6.1" give "Linux 6.1", while an
  // empty version gives plain "Linux".
  info.OSType = device.osVersion.empty() ? device.osName : device.osName + " " + device.osVersion;
  return info;
}

std::string DeviceInfo::ToJson() const { return Dump(DeviceJson(*this)); }

std::string RequestSaveData::ToJson() const {
  Json json = Json::object();
  json["GameServiceId"] = GameServiceId;
  json["AppUUID"] = AppUUID;
  json["Email"] = Email;
  json["Password"] = Password;
  // The payload is itself JSON but goes in as a string, so its quotes are escaped and the receiver
  // has to parse it a second time. DeviceInfo below is a real nested object.
  json["GameData"] = GameData;
  json["Key"] = Key;
  json["KeyID"] = KeyID;
  json["DeviceInfo"] = DeviceJson(DeviceInfo);
  return Dump(json);
}

std::string RequestLoadData::ToJson() const {
  Json json = Json::object();
  json["GameServiceId"] = GameServiceId;
  json["AppUUID"] = AppUUID;
  json["Email"] = Email;
  json["Password"] = Password;
  json["Key"] = Key;
  json["KeyID"] = KeyID;
  json["DeviceInfo"] = DeviceJson(DeviceInfo);
  return Dump(json);
}

// The code is stored as a plain int because a server may answer with a number that the enum does
// not list.
ResponseData ResponseData::Make(UserGameData::ResultCode code, std::string description, std::string gameData) {
  ResponseData response;
  response.ResultCode = static_cast<int>(code);
  response.Description = std::move(description);
  response.GameData = std::move(gameData);
  return response;
}

std::string ResponseData::ToJson() const {
  Json json = Json::object();
  json["ResultCode"] = ResultCode;
  json["Description"] = Description;
  json["GameData"] = GameData;
  return Dump(json);
}

engine::Result<ResponseData> ResponseData::FromJson(const std::string& text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    return engine::Error{engine::Format("the response is not valid JSON: {0}", e.what())};
  }
  if (!json.is_object()) return engine::Error{"the response is not a JSON object"};
  ResponseData response;
  auto code = json.find("ResultCode");
  // nlohmann counts signed and unsigned integers as integers here, but not 1.0 or "1".
  if (code == json.end() || !code->is_number_integer()) {
    return engine::Error{"the response has no integer \"ResultCode\""};
  }
  const int64_t value = code->get<int64_t>();
  // The parser stores a number without a minus sign as unsigned, so 0 and up always enter this
  // block and are judged by the inner test. That test compares as uint64_t because
  // 18446744073709551615 would read as -1 in value and pass for a real code. A negative number
  // enters only when it is below INT32_MIN, and is then refused.
  if (code->is_number_unsigned() || value < INT32_MIN || value > INT32_MAX) {
    if (!code->is_number_unsigned() || code->get<uint64_t>() > INT32_MAX) {
      return engine::Error{"the response's \"ResultCode\" is out of range"};
    }
  }
  response.ResultCode = static_cast<int>(value);
  // A missing or null field leaves the text as it was, which is empty in a fresh response. A value
  // of another type is an error, not converted to text.
  auto text_field = [&json](const char* name, std::string& out) -> engine::Status {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_string()) return engine::Error{engine::Format("the response's \"{0}\" is not a string", name)};
    out = it->get<std::string>();
    return {};
  };
  if (auto status = text_field("Description", response.Description); !status) return engine::Error{status.ErrorMessage()};
  if (auto status = text_field("GameData", response.GameData); !status) return engine::Error{status.ErrorMessage()};
  return response;
}

}  // namespace Harnwick::API::UserGameData
