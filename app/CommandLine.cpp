#include "CommandLine.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {

engine::Result<uint64_t> ParseCount(std::string_view flag, std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    return engine::Error{std::string(flag) + " expects a whole number, got '" + std::string(text) + "'"};
  }
  return value;
}

}  // namespace

const char* CommandLineUsage() {
  return "usage: velm [options]\n"
         "  --headless          run without a window, on the manual clock (1/60 s per frame)\n"
         "  --frames N          stop after N frames (headless default: 60)\n"
         "  --screenshot FILE   save the last frame as a PNG picture (headless)\n"
         "  --size WxH          window or picture size in pixels (default 540x960)\n"
         "  --data-dir DIR      the player's data folder (or set VELM_DATA_DIR)\n"
         "  --content-dir DIR   the shipped content (tables, art, sounds); the build's data folder by default\n"
         "  --ads FILE          the advertising and offerwall stand-ins' settings (else LocalAds.json of the data folder)\n"
         "  --gallery DIR       render every widget to PNG pictures in DIR and stop (headless)\n"
         "  --autoplay          play the story and print the conversation (with --headless); then:\n"
         "      --continue        start at the saved position instead of the first record\n"
         "      --speed N         chat speed (delays are divided by it)\n"
         "      --choices 0,1,0   the button taken at each choice, in order of appearance\n"
         "      --random SEED     a random affordable button at each choice\n"
         "      --first           the first affordable button (the default)\n"
         "      --lang ENG        the language of the printed texts\n"
         "      --until-end       stop at the first ending\n"
         "      --max-records N   stop after N shown records\n"
         "      --earn            at a choice it cannot pay for, watch stand-in videos for tickets\n"
         "    exit status: 0 ended, 1 not loaded, 2 stalled, 3 unaffordable choice, 4 bounded\n"
         "  --help              this text\n";
}

engine::Result<LaunchOptions> ParseCommandLine(int argc, char** argv) {
  LaunchOptions options;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view flag) -> engine::Result<std::string> {
      if (i + 1 >= argc) return engine::Error{std::string(flag) + " needs a value"};
      return std::string(argv[++i]);
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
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
      const size_t x = s.find('x');
      auto w = ParseCount(arg, std::string_view(s).substr(0, x == std::string::npos ? s.size() : x));
      auto h = ParseCount(arg, x == std::string::npos ? std::string_view() : std::string_view(s).substr(x + 1));
      if (!w || !h || w.Value() == 0 || h.Value() == 0 || w.Value() > 8192 || h.Value() > 8192) {
        return engine::Error{"--size expects WIDTHxHEIGHT, got '" + s + "'"};
      }
      options.width = static_cast<int>(w.Value());
      options.height = static_cast<int>(h.Value());
    } else if (arg == "--autoplay") {
      options.autoplay = true;
      options.headless = true;  // autoplay runs on the manual clock
    } else {
      extra.emplace_back(arg);  // the autoplay's own options, or unknown
    }
  }
  if (options.autoplay) {
    std::vector<std::string> rest;
    auto autoplay = vantor::ui::ParseAutoplayOptions(extra, &rest);
    if (!autoplay) return engine::Error{autoplay.ErrorMessage()};
    options.autoplayOptions = autoplay.Value();
    extra = rest;
  }
  if (!extra.empty()) return engine::Error{"unknown option '" + extra.front() + "'"};
  return options;
}
