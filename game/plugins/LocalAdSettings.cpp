/*
 * Turns JSON text into a LocalAdSettings value, checking each field's type and range on the way.
 * LoadLocalAdSettings picks the source and hands its text to ParseLocalAdSettings, which starts
 * from the defaults and overwrites the fields it finds. Each JSON object gets its own FieldReader,
 * which remembers its first failure; nested readers pass theirs up to the root reader. Reading
 * carries on after a failure, and the one check at the end decides between the settings and the
 * error, so half-filled settings do not get out.
 */
#include "game/plugins/LocalAdSettings.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Format.h"
#include "game/config/JsonAsset.h"

namespace vantor::plugin {

namespace {

using nlohmann::json;

// Reads the fields of one JSON object into settings; the first bad field stops with its name.
class FieldReader {
 public:
  // Keeps a reference to the object, so the parsed JSON must outlive the reader.
  FieldReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

  const std::string& Failure() const { return failure_; }
  bool Failed() const { return !failure_.empty(); }

  // An absent field leaves out untouched, which is how defaults survive. The minimum is inclusive:
  // with min 0, a value of 0 passes and -1 fails.
  void Number(const char* name, double& out, double min = 0) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_number() || v->get<double>() < min) return Fail(name, engine::Concat("a number of at least ", min));
    out = v->get<double>();
  }
  // Starts from the current value, so an absent or rejected field writes the same number back.
  void Number(const char* name, float& out, double min = 0) {
    double d = out;
    Number(name, d, min);
    out = static_cast<float>(d);
  }
  void Text(const char* name, std::string& out) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_string()) return Fail(name, "a text");
    out = v->get<std::string>();
  }
  void Flag(const char* name, bool& out) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_boolean()) return Fail(name, "true or false");
    out = v->get<bool>();
  }
  // A list in the file replaces the default list rather than extending it. A bad item stops the
  // loop with the items before it already stored, which is harmless since the recorded failure
  // discards the settings.
  void Texts(const char* name, std::vector<std::string>& out) {
    const json* v = Find(name);
    if (!v) return;
    if (!v->is_array()) return Fail(name, "a list of texts");
    out.clear();
    for (const json& item : *v) {
      if (!item.is_string()) return Fail(name, "a list of texts");
      out.push_back(item.get<std::string>());
    }
  }
  // Reads into a temporary list first. An empty temporary could mean an absent field or an empty
  // list, so Find tells them apart: absent keeps out, while [] clears it.
  void Fills(const char* name, std::vector<FillOutcome>& out) {
    std::vector<std::string> texts;
    Texts(name, texts);
    if (Failed() || !Find(name)) return;
    out.clear();
    for (const std::string& text : texts) {
      auto outcome = ParseFillOutcome(text);
      if (!outcome) return Fail(name, outcome.ErrorMessage());
      out.push_back(outcome.Value());
    }
  }
  void Policy(const char* name, HeadlessPolicy& out) {
    std::string text;
    Text(name, text);
    // An absent field also leaves text empty; without this return it would be reported as a bad
    // policy.
    if (Failed() || !Find(name)) return;
    if (text == "none") out = HeadlessPolicy::None;
    else if (text == "close") out = HeadlessPolicy::Close;
    else if (text == "watch") out = HeadlessPolicy::Watch;
    else Fail(name, "\"none\", \"close\" or \"watch\"");
  }
  // The object under name, or null (absent); a value that is not an object fails.
  const json* Object(const char* name) {
    const json* v = Find(name);
    if (v && !v->is_object()) {
      Fail(name, "an object");
      return nullptr;
    }
    return v;
  }
  // Keeps the first failure and drops later ones. With where "ads.json headless" and name
  // "everywhere" the message reads: ads.json headless: "everywhere" must be true or false.
  void Fail(const std::string& name, const std::string& expected) {
    if (failure_.empty()) failure_ = engine::Concat(where_, ": \"", name, "\" must be ", expected);
  }
  // Takes a nested object's first failure as it stands (it names its own place).
  void Adopt(const FieldReader& nested) {
    if (failure_.empty()) failure_ = nested.failure_;
  }

 private:
  const json* Find(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  const json& object_;
  std::string where_;
  std::string failure_;
};

// Reads the fields shared by interstitial and rewarded units. A null object means the section is
// absent or was already rejected by Object, so the result then depends on the parent alone.
bool ReadUnit(FieldReader& parent, const json* object, const std::string& where, LocalAdUnitSettings& unit) {
  if (!object) return !parent.Failed();
  FieldReader r(*object, where);
  r.Fills("fill", unit.fill);
  r.Number("loadDelay", unit.loadDelay);
  r.Number("length", unit.length);
  r.Number("closeAfter", unit.closeAfter);
  if (r.Failed()) parent.Adopt(r);
  return !r.Failed();
}

bool ReadOfferwall(FieldReader& parent, const json* object, const std::string& where, LocalOfferwallSettings& wall) {
  if (!object) return !parent.Failed();
  FieldReader r(*object, where);
  r.Text("sdkKey", wall.sdkKey);
  r.Number("connectDelay", wall.connectDelay);
  r.Text("connect", wall.connect);
  // Skipped after a failure, so that an earlier bad field is not followed by a check on a value
  // that may not have been read.
  if (!r.Failed() && wall.connect != "ok" && wall.connect != "fail" && wall.connect != "warning")
    r.Fail("connect", "\"ok\", \"fail\" or \"warning\"");
  r.Number("requestDelay", wall.requestDelay);
  r.Number("readyDelay", wall.readyDelay);
  r.Texts("content", wall.content);
  // rfind with position 0 is a prefix test: "error:quota" passes, and so does a bare "error:",
  // which gives an empty error text.
  for (const std::string& c : wall.content)
    if (c != "ready" && c != "none" && c.rfind("error:", 0) != 0) r.Fail("content", "a list of \"ready\", \"none\" or \"error:TEXT\"");
  r.Text("headless", wall.headless);
  r.Number("headlessDelay", wall.headlessDelay);
  // FieldReader has no method for a list of objects, so the offers are read from the JSON
  // directly. A present list replaces the default one, and [] leaves no offers.
  if (auto it = object->find("offers"); it != object->end() && !r.Failed()) {
    if (!it->is_array()) {
      r.Fail("offers", "a list of {\"title\", \"tickets\"}");
    } else {
      wall.offers.clear();
      for (const json& item : *it) {
        // The order of the tests matters: on a const object, operator[] requires the key to exist,
        // so contains comes before each access, and the type tests come before get.
        if (!item.is_object() || !item.contains("title") || !item["title"].is_string() || !item.contains("tickets") ||
            !item["tickets"].is_number_integer() || item["tickets"].get<int>() < 0) {
          r.Fail("offers", "a list of {\"title\": text, \"tickets\": a whole number of at least 0}");
          break;
        }
        wall.offers.push_back({item["title"].get<std::string>(), item["tickets"].get<int>()});
      }
    }
  }
  if (r.Failed()) parent.Adopt(r);
  return !r.Failed();
}

}  // namespace

// Splits at the first colon: "nofill:3" gives kind "nofill" and code 3. Plain "fill" is the one
// form without a code; "fill:1" and "nofill" both reach the final error.
engine::Result<FillOutcome> ParseFillOutcome(const std::string& text) {
  if (text == "fill") return FillOutcome{};
  const size_t colon = text.find(':');
  const std::string kind = text.substr(0, colon);
  int code = 0;
  if (colon != std::string::npos) {
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    // from_chars accepts a minus sign but no leading plus or space, and reports numbers too large
    // for int. Comparing ptr with end rejects trailing characters, as in "3x".
    auto [ptr, ec] = std::from_chars(begin, end, code);
    if (ec != std::errc() || ptr != end || begin == end)
      return engine::Error{engine::Concat("\"", text, "\": the code after ':' must be a whole number")};
  }
  if (kind == "nofill" && colon != std::string::npos) return FillOutcome{FillOutcome::Kind::NoFill, code};
  if (kind == "error" && colon != std::string::npos) return FillOutcome{FillOutcome::Kind::LoadError, code};
  if (kind == "showfail" && colon != std::string::npos) return FillOutcome{FillOutcome::Kind::ShowFailure, code};
  return engine::Error{engine::Concat("\"", text, "\" is none of fill, nofill:CODE, error:CODE, showfail:CODE")};
}

engine::Result<LocalAdSettings> ParseLocalAdSettings(const std::string& text, const std::string& where) {
  // With exceptions turned off, a syntax error yields a discarded value, which the next test
  // catches.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    return engine::Error{engine::Concat(where, ": not a JSON object")};
  LocalAdSettings s;
  FieldReader r(root, where);
  // Object returns null both for an absent section and for a wrong type; in the second case r has
  // already recorded the failure.
  if (const json* units = r.Object("units")) {
    FieldReader u(*units, where + " units");
    u.Text("banner", s.bannerUnitId);
    u.Text("interstitial", s.interstitialUnitId);
    u.Text("rewarded", s.rewardedUnitId);
    if (u.Failed()) r.Adopt(u);
  }
  r.Number("initDelay", s.initDelay);
  if (const json* banner = r.Object("banner")) {
    FieldReader b(*banner, where + " banner");
    b.Number("height", s.bannerHeight);
    b.Number("density", s.screenDensity);
    b.Fills("fill", s.bannerFill);
    if (b.Failed()) r.Adopt(b);
  }
  const json* interstitial = r.Object("interstitial");
  ReadUnit(r, interstitial, where + " interstitial", s.interstitial);
  const json* rewarded = r.Object("rewarded");
  ReadUnit(r, rewarded, where + " rewarded", s.rewarded);
  // The amount belongs to rewarded units alone, so ReadUnit does not know it and a second reader
  // takes it from the same object.
  if (rewarded && !r.Failed()) {
    FieldReader rr(*rewarded, where + " rewarded");
    rr.Number("amount", s.rewardAmount);
    if (rr.Failed()) r.Adopt(rr);
  }
  if (const json* headless = r.Object("headless")) {
    FieldReader h(*headless, where + " headless");
    h.Policy("interstitial", s.headlessInterstitial);
    h.Policy("rewarded", s.headlessRewarded);
    h.Flag("everywhere", s.policyEverywhere);
    if (h.Failed()) r.Adopt(h);
  }
  r.Texts("pictures", s.pictures);
  const json* offerwall = r.Object("offerwall");
  ReadOfferwall(r, offerwall, where + " offerwall", s.offerwall);
  if (r.Failed()) return engine::Error{r.Failure()};
  return s;
}

// The first source found decides, and sources are not merged: fields missing from the given file
// come from the built-in defaults, not from the data folder's or shipped file.
engine::Result<LocalAdSettings> LoadLocalAdSettings(const std::string& givenFile, const std::string& dataFolder) {
  if (!givenFile.empty()) {
    auto text = engine::ReadWholeFile(givenFile);
    if (!text) return engine::Error{engine::Concat("--ads ", givenFile, ": ", text.ErrorMessage())};
    return ParseLocalAdSettings(text.Value(), givenFile);
  }
  if (!dataFolder.empty()) {
    const std::filesystem::path local = std::filesystem::path(dataFolder) / kLocalAdSettingsFileName;
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the check itself fails.
    if (std::filesystem::exists(local, ec)) {
      auto text = engine::ReadWholeFile(local.string());
      if (!text) return engine::Error{text.ErrorMessage()};
      return ParseLocalAdSettings(text.Value(), local.string());
    }
  }
  if (auto shipped = CoreSystem::ReadContentText(kLocalAdSettingsResource))
    return ParseLocalAdSettings(*shipped, kLocalAdSettingsResource);
  return LocalAdSettings{};
}

}  // namespace vantor::plugin
