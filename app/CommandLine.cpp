/*
 * Turns argv into one LaunchOptions value, or into an Error with a message for the user. One pass
 * over the arguments handles the flags known here and collects the rest in extra. With --autoplay,
 * extra then goes through the explore parser and the autoplay parser, and whatever is still left
 * is an unknown option. Rules that tie several flags together are checked last, so those flags may
 * come in any order. The first error ends the parsing, and no partly filled options are returned.
 */
#include "CommandLine.h"

#include "game/localisation/LanguageName.h"
#include "game/progress/WallClock.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Reads text as a decimal number and accepts it only if every character was used. from_chars skips
// no spaces and takes no sign here, so '-5', '+5' and ' 5' fail, as do an empty text and a number
// too large for 64 bits.
engine::Result<uint64_t> ParseCount(std::string_view flag, std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: for '12x' ec stays clear and value is 12, and only end, which points at
  // the 'x', shows the leftover.
  if (ec != std::errc() || end != text.data() + text.size()) {
    return engine::Error{std::string(flag) + " expects a whole number, got '" + std::string(text) + "'"};
  }
  return value;
}

}  // namespace

const char* CommandLineUsage() {
  // Adjacent literals join into one string, so each piece needs its own newline. A flag added or
  // renamed in ParseCommandLine has to be changed here by hand, and the language codes are listed
  // again in the --lang error.
  return "usage: velm [options]\n"
         "  --headless          run without a window, on the manual clock (1/60 s per frame)\n"
         "  --frames N          stop after N frames (headless default: 60)\n"
         "  --screenshot FILE   save the last frame as a PNG picture (headless)\n"
         "  --size WxH          window or picture size in pixels (default 540x960)\n"
         "  --data-dir DIR      the player's data folder (or set VELM_DATA_DIR)\n"
         "  --content-dir DIR   the shipped content (tables, art, sounds); the build's data folder by default\n"
         "  --ads FILE          the advertising and offerwall stand-ins' settings (else LocalAds.json of the data folder)\n"
         "  --gallery DIR       render every widget to PNG pictures in DIR and stop (headless)\n"
         "  --watch-content DIR rebuild the tables from the sources in DIR when they change and reload the\n"
         "                      current chapter at the current record; errors show over the game\n"
         "  --script FILE       boot the game headless and play the steps of FILE (docs/command-line.md)\n"
         "  --window            with --script: play it in a real window on the real clock\n"
         "  --lang ENG          the texts in this language (KOR, ENG, JPN, CNT, PRT, GER, FRE, RUS, ESP, IDN,\n"
         "                      THA, VNM, TUR, CNS) instead of the saved one\n"
         "  --speed N           the chat speed for this run (delays are divided by it)\n"
         "  --now DATE          the wall clock at the start, local time: 2026-03-05T10:00[:00] (headless)\n"
         "  --safe-area X,Y,W,H the device's safe area in pixels (headless)\n"
         "  --startup-stats     print the time of each boot step and the time to the ready title\n"
         "  --autoplay          play the story and print the conversation (with --headless); then:\n"
         "      --continue        start at the saved position instead of the first record\n"

         "      --choices 0,1,0   the button taken at each choice, in order of appearance\n"
         "      --random SEED     a random affordable button at each choice\n"
         "      --first           the first affordable button (the default)\n"

         "      --checkpoint N    restart at checkpoint N first (as the timeline does), then play\n"
         "      --until-end       stop at the first ending\n"
         "      --max-records N   stop after N records\n"
         "      --explore         play every path (another button or random side each run, a new player\n"
         "                        each time) and print the coverage; --max-paths N (default 200), --json\n"
         "      --earn            at a choice it cannot pay for, watch stand-in videos for tickets\n"
         "    exit status: 0 ended, 1 not loaded, 2 stalled, 3 unaffordable choice, 4 bounded\n"
         "  --route-graph FILE  lay out a route graph node file alone (with --headless); then:\n"
         "      --graph horizontal|vertical      columns left to right (default) or top to bottom\n"
         "      --graph-align top|center|bottom  packing of each column (default top)\n"
         "      --graph-links bent|straight      the links (default bent)\n"
         "      --layout-dump     print the canvas size, every box and every link's pieces\n"
         "      --screenshot FILE the picture of the graph (sized to it unless --size is given)\n"
         "  --frame-stats FILE  write every frame's work time, present time and draw calls to FILE on exit\n"
         "  --audio             open the sound device in a headless run too (off by default)\n"
         "  --help              this text\n";
}

engine::Result<LaunchOptions> ParseCommandLine(int argc, char** argv) {
  LaunchOptions options;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Consumes the argument after the current one by moving i, so the loop does not read the value
    // as a flag. Call it once per flag at most. The argument is taken as it stands, even if it
    // starts with dashes; only the end of argv is an error.
    auto value = [&](std::string_view flag) -> engine::Result<std::string> {
      if (i + 1 >= argc) return engine::Error{std::string(flag) + " needs a value"};
      return std::string(argv[++i]);
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a faulty argument later in the line still gives an error
      // instead of the help.
      options.help = true;
    } else if (arg == "--frames") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      auto count = ParseCount(arg, text.Value());
      if (!count) return engine::Error{count.ErrorMessage()};
      options.frames = count.Value();
    } else if (arg == "--screenshot") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      options.screenshot = text.Value();
    } else if (arg == "--watch-content") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      // An empty path is refused because an empty watchContent is also what the options hold when
      // the flag was not given. The same goes for --gallery, --ads, --frame-stats and --script.
      if (text.Value().empty()) return engine::Error{"--watch-content needs a folder of table sources"};
      options.watchContent = text.Value();
    } else if (arg == "--gallery") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      if (text.Value().empty()) return engine::Error{"--gallery needs a folder"};
      options.gallery = text.Value();
    } else if (arg == "--data-dir") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      options.dataDir = text.Value();
    } else if (arg == "--ads") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      if (text.Value().empty()) return engine::Error{"--ads needs a file"};
      options.adsFile = text.Value();
    } else if (arg == "--content-dir") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      options.contentDir = text.Value();
    } else if (arg == "--size") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      const std::string& s = text.Value();
      // '540x960' splits at index 3 into '540' and '960'. Without an 'x' the whole text becomes
      // the width and the height gets an empty view, which ParseCount refuses. Only the first 'x'
      // splits, so '1x2x3' fails on the height '2x3'.
      const size_t x = s.find('x');
      auto w = ParseCount(arg, std::string_view(s).substr(0, x == std::string::npos ? s.size() : x));
      auto h = ParseCount(arg, x == std::string::npos ? std::string_view() : std::string_view(s).substr(x + 1));
      // Zero is refused because a width or height of 0 in the options means the default size. The
      // cap of 8192 also keeps the casts to int below in range.
      if (!w || !h || w.Value() == 0 || h.Value() == 0 || w.Value() > 8192 || h.Value() > 8192) {
        return engine::Error{"--size expects WIDTHxHEIGHT, got '" + s + "'"};
      }
      options.width = static_cast<int>(w.Value());
      options.height = static_cast<int>(h.Value());
    } else if (arg == "--frame-stats") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      if (text.Value().empty()) return engine::Error{"--frame-stats needs a file"};
      options.frameStats = text.Value();
    } else if (arg == "--audio") {
      options.audio = true;
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--script") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      if (text.Value().empty()) return engine::Error{"--script needs a file"};
      options.script = text.Value();
      options.headless = true;  // scripts run on the manual clock
    } else if (arg == "--lang") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      int language = 0;
      // The lookup only validates the name: the number is dropped and the options keep the text.
      // --now treats its date in the same way.
      if (!vantor::ParseLanguageName(text.Value(), language))
        return engine::Error{"--lang: '" + text.Value() +
                             "' is not a language (KOR, ENG, JPN, CNT, PRT, GER, FRE, RUS, ESP, IDN, THA, VNM, TUR, CNS)"};
      options.lang = text.Value();
    } else if (arg == "--speed") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      char* end = nullptr;
      const float speed = std::strtof(text.Value().c_str(), &end);
      // Refuses, in turn, a text with no number at its start, leftovers as in '2x', zero and
      // negative values, and anything above 1000, infinity included. The test is written as
      // !(speed > 0) so that it catches NaN too, for which every such comparison is false.
      if (end == text.Value().c_str() || *end != '\0' || !(speed > 0) || speed > 1000)
        return engine::Error{"--speed expects a positive number, got '" + text.Value() + "'"};
      options.speed = speed;
    } else if (arg == "--now") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      if (!vantor::util::ParseLocalTime(text.Value()))
        return engine::Error{"--now expects a local date and time like 2026-03-05T10:00, got '" + text.Value() + "'"};
      options.now = text.Value();
    } else if (arg == "--safe-area") {
      auto text = value(arg);
      if (!text) return engine::Error{text.ErrorMessage()};
      std::array<int, 4> area{};
      int used = 0;
      // %n stores the number of characters read and does not count towards the 4 that sscanf
      // returns. For '0,44,540,880' used is 12, the full length; with 'px' added it is still 12
      // against a length of 14, and the value is refused.
      if (std::sscanf(text.Value().c_str(), "%d,%d,%d,%d%n", &area[0], &area[1], &area[2], &area[3], &used) != 4 ||
          static_cast<size_t>(used) != text.Value().size() || area[0] < 0 || area[1] < 0 || area[2] <= 0 || area[3] <= 0)
        return engine::Error{"--safe-area expects X,Y,W,H in pixels (W and H above 0), got '" + text.Value() + "'"};
      options.safeArea = area;
    } else if (arg == "--startup-stats") {
      options.startupStats = true;
    } else if (RouteGraphFlagTakesValue(std::string(arg)) || arg == "--layout-dump") {
      // Stays empty for --layout-dump, which takes no value and reaches the parser with a null
      // pointer. It is declared out here because the pointer must be valid during the call below.
      std::optional<std::string> text;
      if (RouteGraphFlagTakesValue(std::string(arg))) {
        auto v = value(arg);
        if (!v) return engine::Error{v.ErrorMessage()};
        text = v.Value();
      }
      auto taken = ParseRouteGraphFlag(std::string(arg), text ? &*text : nullptr, options.routeGraph);
      if (!taken) return engine::Error{taken.ErrorMessage()};
    } else if (arg == "--autoplay") {
      options.autoplay = true;
      options.headless = true;  // autoplay runs on the manual clock
    } else {
      extra.emplace_back(arg);  // the autoplay's own options, or unknown
    }
  }
  if (options.autoplay) {
    std::vector<std::string> others;
    // The two parsers form a chain: the explore parser leaves in others what the autoplay parser
    // is to read, and that one leaves in rest what neither of them took.
    auto explore = vantor::ui::ParseExploreOptions(extra, others);
    if (!explore) return engine::Error{explore.ErrorMessage()};
    options.exploreOptions = explore.Value();
    extra = others;
    std::vector<std::string> rest;
    auto autoplay = vantor::ui::ParseAutoplayOptions(extra, &rest);
    if (!autoplay) return engine::Error{autoplay.ErrorMessage()};
    options.autoplayOptions = autoplay.Value();
    // The loop has already taken --lang and --speed, so they are copied over by hand. This must
    // follow the assignment above, which replaces the whole struct.
    options.autoplayOptions.lang = options.lang;
    if (options.speed) options.autoplayOptions.speed = *options.speed;
    extra = rest;
  }
  // Without --autoplay its options end up here as well, so '--explore' alone is reported as
  // unknown. Only the first leftover is named.
  if (!extra.empty()) return engine::Error{"unknown option '" + extra.front() + "'"};
  if (options.window) {
    if (options.script.empty()) return engine::Error{"--window goes with --script FILE"};
    // Overrides the true that --script set, whichever of the two flags came first, and an explicit
    // --headless as well. It has to come before the --route-graph check, which reads the final
    // value.
    options.headless = false;  // the script plays in a real window, on the real clock
  }
  const RouteGraphOptions& graph = options.routeGraph;
  const bool graphFlags = graph.layoutDump || graph.vertical || graph.align != Timeline3::Align::Top ||
                          graph.links != Timeline3::LinkLineType::Bent;
  if (graph.file.empty() && graphFlags) return engine::Error{"the --graph options need --route-graph FILE"};
  if (!graph.file.empty() && !options.headless) return engine::Error{"--route-graph runs with --headless"};
  return options;
}
