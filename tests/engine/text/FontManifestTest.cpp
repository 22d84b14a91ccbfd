// The font manifest: its errors name the file and the entry; a font that cannot be found falls
// back to the default with one warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "TextTestSupport.h"
#include "engine/core/Log.h"
#include "engine/text/FontManifest.h"

namespace {

using engine::text::FontManifest;

// The process id in the file name keeps test processes running at the same time apart. Within one
// process, a second call with the same name overwrites the first file.
std::string WriteTemp(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("velm-text-" + std::to_string(::getpid()) + "-" + name);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the path is handed to a reader.
  std::ofstream(path) << text;
  return path.string();
}

TEST(FontManifest, ShippedManifestNamesEveryFontOfTheLanguages) {
  auto loaded = FontManifest::Load(velm_test::BuildManifestPath());
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  auto& system = velm_test::ShippedTextSystem();
  engine::LogCapture log;
  for (const char* name : {"NotoSansKR-Medium", "Boku2-Bold", "NotoSansThai-Bold", "RobotoCondensed-Regular",
                           "OpenSans-Regular"}) {
    EXPECT_TRUE(loaded.Value().fonts.contains(name)) << name;
    EXPECT_EQ(system.ResolvedFontName(name), name);  // installed: no fallback
  }
  EXPECT_EQ(loaded.Value().defaultFont, "NotoSansKR-Medium");
  // Wider than the name checks above: no captured message may contain "text:", whichever font it
  // is about.
  EXPECT_FALSE(log.Contains("text:")) << log.Text();
}

TEST(FontManifest, BadManifestsAreRefusedWithWhatAndWhere) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is a fragment that must appear in the error, so the wording around it may change
  // freely. The fifth entry, for example, writes "Latin" where the valid ones write "Latn", and
  // the error must point at fonts.A and its "script".
  const std::vector<Case> cases = {
      {"{ not json", "not valid JSON"},
      {"[]", "must be a JSON object"},
      {R"({"default": "A"})", "\"fonts\" must be an object"},
      {R"({"default": "A", "fonts": {"A": {"script": "Latn"}}})", "fonts.A: \"pattern\""},
      {R"({"default": "A", "fonts": {"A": {"pattern": "Open Sans", "script": "Latin"}}})", "fonts.A: \"script\""},
      {R"({"default": "A", "fonts": {"A": {"pattern": "Open Sans", "script": "Latn", "face": -1}}})", "\"face\""},
      {R"({"fonts": {"A": {"pattern": "Open Sans", "script": "Latn"}}})", "\"default\""},
      {R"({"default": "B", "fonts": {"A": {"pattern": "Open Sans", "script": "Latn"}}})", "default font \"B\""},
      {R"({"default": "A", "fonts": {"A": {"pattern": "Open Sans", "script": "Latn", "fallbacks": ["C"]}}})",
       "fonts.A.fallbacks names the unknown font \"C\""},
      {R"({"default": "A", "fonts": {"A": {"pattern": "Open Sans", "script": "Latn"}}, "fallbacks": {"Thai": ["D"]}})",
       "fallbacks.Thai names the unknown font \"D\""},
  };
  for (const Case& c : cases) {
    const auto parsed = FontManifest::Parse(c.json, "Fonts/manifest.json");
    // Fatal, because the error text read next means something only for a refused manifest. The
    // JSON is printed to tell which case was accepted.
    ASSERT_FALSE(parsed.Ok()) << c.json;
    EXPECT_NE(parsed.ErrorMessage().find("Fonts/manifest.json"), std::string::npos) << parsed.ErrorMessage();
    EXPECT_NE(parsed.ErrorMessage().find(c.message), std::string::npos) << parsed.ErrorMessage();
  }
  // A manifest that cannot be read leaves the fonts as they were.
  engine::text::TextSystem system;
  // A local system takes the failed loads below, so the shared one that other tests use is not
  // touched.
  ASSERT_TRUE(system.LoadManifest(velm_test::BuildManifestPath()).Ok());
  // This file exists but holds broken JSON, while the last load of this test names a path that
  // does not exist. Both ways of failing have to be reported.
  const auto bad = system.LoadManifest(WriteTemp("bad.json", "{"));
  ASSERT_FALSE(bad.Ok());
  EXPECT_EQ(system.ResolvedFontName("Boku2-Bold"), "Boku2-Bold");
  EXPECT_FALSE(system.LoadManifest("no/such/manifest.json").Ok());
}

TEST(FontManifest, MissingFontFallsBackToTheDefaultWithOneWarning) {
  const std::string path = WriteTemp("fallback.json", R"({
    "default": "OpenSans-Regular",
    "fonts": {
      "OpenSans-Regular": { "pattern": "Open Sans:style=Regular", "script": "Latn" },
      "Boku2-Bold": { "pattern": "Boku2:style=Bold", "script": "Jpan" }
    }
  })");
  engine::text::TextSystem system;
  ASSERT_TRUE(system.LoadManifest(path).Ok());
  engine::LogCapture log;
  // Boku2-Bold is asked for six times in all, three by name and three through Measure, and
  // NoSuchFont three times. Repeating them shows that the warning comes once per font and not once
  // per request.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(system.ResolvedFontName("Boku2-Bold"), "OpenSans-Regular");  // not installed
    EXPECT_EQ(system.ResolvedFontName("NoSuchFont"), "OpenSans-Regular");  // not in the manifest
    engine::text::TextStyle style;
    style.fontName = "Boku2-Bold";
    EXPECT_GT(system.Measure("text", style, 0).preferredWidth, 0);
  }
  const std::string& text = log.Text();
  // Counts the occurrences of part, resuming one character after each hit. The callers search for
  // the name with its quotation marks, so a bare mention such as the pattern Boku2:style=Bold is
  // not counted.
  auto count = [&](const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"Boku2-Bold\""), 1u) << text;
  EXPECT_EQ(count("\"NoSuchFont\""), 1u) << text;
  EXPECT_TRUE(log.Contains("Boku2")) << text;
  EXPECT_TRUE(log.Contains("using the default font \"OpenSans-Regular\"")) << text;
  std::filesystem::remove(path);
}

}  // namespace
