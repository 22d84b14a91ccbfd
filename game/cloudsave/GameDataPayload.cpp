/*
 * Writes the save payload as JSON text and reads it back, one number per byte. Writing appends the
 * three arrays to a single string, taking each number's digits from a shared table. Reading lets
 * the JSON parser drive a handler that tracks the nesting depth and the last top-level key, and
 * pushes bytes straight into the payload's vectors. The first problem the handler meets stops the
 * parse and becomes the error text; a partly filled payload is then dropped.
 */
#include "game/cloudsave/GameDataPayload.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

namespace Harnwick::API::UserGameData {
namespace {

// Written by hand: a save file is tens of kilobytes, one number per byte.
const std::array<std::string, 256>& ByteTexts() {
  // Built on the first call and shared afterwards, so writing a byte costs a lookup and not a
  // number conversion.
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> out;
    for (int i = 0; i < 256; ++i) out[static_cast<size_t>(i)] = std::to_string(i);
    return out;
  }();
  return texts;
}

// Appends "name":[…] to the text. The name goes in unescaped, so it must need no JSON escaping.
// The bytes 0 and 255 give [0,255], and no bytes give [].
void AppendBytes(std::string& out, const char* name, const std::vector<uint8_t>& bytes) {
  const auto& texts = ByteTexts();
  out += '"';
  out += name;
  out += "\":[";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ',';
    out += texts[bytes[i]];
  }
  out += ']';
}

// Reads the payload as a stream of JSON events, without building a node per byte. The three
// known fields collect their bytes; anything else at the top level is skipped.
class PayloadReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit PayloadReader(GameDataPayload& payload) : payload_(payload) {}
  const std::string& Problem() const { return problem_; }

  // A known field that is null travels as a missing file: no bytes.
  bool null() override { return depth_ == 1 ? true : Scalar(false); }
  bool boolean(bool) override { return Scalar(false); }
  bool number_integer(number_integer_t value) override { return Byte(value); }
  // Anything above 255 becomes 256, which Byte refuses, so a huge number such as 2^64 - 1 never
  // goes through the signed cast.
  bool number_unsigned(number_unsigned_t value) override {
    return Byte(value > 255 ? number_integer_t{256} : static_cast<number_integer_t>(value));
  }
  bool number_float(number_float_t, const string_t&) override { return Scalar(false); }
  bool string(string_t&) override { return Scalar(false); }
  bool binary(binary_t&) override { return Scalar(false); }
  bool start_object(std::size_t) override {
    // An object inside one of the byte arrays. The test below catches an object given directly as
    // a known field's value.
    if (current_ != nullptr) {
      return Fail(engine::Format("the save payload's \"{0}\" holds a value that is not a byte at index {1}", keyName_, index_));
    }
    if (depth_ == 1 && key_ != nullptr) return Fail(engine::Format("the save payload's \"{0}\" is not an array", keyName_));
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    // Depth 1 is inside the outermost object. Keys deeper down belong to skipped values and must
    // not change the target, even when they share a known name.
    if (depth_ == 1) {
      keyName_ = name;
      key_ = name == "autoSavedData" ? &payload_.autoSavedData
             : name == "chapterInitialData" ? &payload_.chapterInitialData
             : name == "collectibleItemData" ? &payload_.collectibleItemData
                                             : nullptr;
    }
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return Fail("the save payload is not a JSON object");
    ++depth_;
    // Depth 2 under a known key is the byte array itself. An array opened while one is being
    // filled is an error, and arrays under unknown keys pass through with current_ still null.
    if (depth_ == 2 && key_ != nullptr) {
      current_ = key_;
      index_ = 0;
    } else if (current_ != nullptr) {
      return Fail(engine::Format("the save payload's \"{0}\" holds a value that is not a byte at index {1}", keyName_, index_));
    }
    return true;
  }
  bool end_array() override {
    --depth_;
    // Back in the outermost object, so the array is finished and later values no longer go into
    // it.
    if (depth_ == 1) current_ = nullptr;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    return Fail(engine::Format("the save payload is not valid JSON: {0}", e.what()));
  }

 private:
  // Keeps the first problem only. The false it returns is passed on by the event methods and makes
  // the parser stop.
  bool Fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
  }
  // A value that is not a byte: fine outside the three arrays, wrong inside them.
  bool Scalar(bool) {
    if (depth_ == 0) return Fail("the save payload is not a JSON object");
    if (current_ != nullptr && depth_ == 2) {
      return Fail(engine::Format("the save payload's \"{0}\" holds a value that is not a byte at index {1}", keyName_, index_));
    }
    if (depth_ == 1 && key_ != nullptr) return Fail(engine::Format("the save payload's \"{0}\" is not an array", keyName_));
    return true;
  }
  bool Byte(number_integer_t value) {
    if (current_ != nullptr && depth_ == 2) {
      // Scalar reports the bad number, because the array is still being filled here. In [1,2,300]
      // the message names index 2, as two bytes were stored before it.
      if (value < 0 || value > 255) return Scalar(false);
      current_->push_back(static_cast<uint8_t>(value));
      ++index_;
      return true;
    }
    return Scalar(false);
  }

  GameDataPayload& payload_;
  std::vector<uint8_t>* key_ = nullptr;      // the field the last top-level key named
  std::vector<uint8_t>* current_ = nullptr;  // the array being filled
  std::string keyName_;
  size_t index_ = 0;
  // Open objects and arrays: 0 before the outermost value, 1 inside it, 2 inside a field's array.
  int depth_ = 0;
  std::string problem_;
};

}  // namespace

std::string GameDataPayloadToJson(const GameDataPayload& payload) {
  std::string out;
  // A byte takes at most three digits and a comma, hence 4 each. This only saves reallocations;
  // the string still grows if it needs more.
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
  GameDataPayload payload;
  PayloadReader reader(payload);
  // The handler fills the payload while this call runs, so the payload may be used only after both
  // tests pass. A field that the text leaves out is not touched and raises no error.
  if (!nlohmann::json::sax_parse(text, &reader) || !reader.Problem().empty()) {
    return engine::Error{reader.Problem().empty() ? std::string("the save payload is not valid JSON") : reader.Problem()};
  }
  return payload;
}

}  // namespace Harnwick::API::UserGameData
