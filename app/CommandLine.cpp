#include "CommandLine.h"

#include <charconv>
#include <string_view>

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
         "  --gallery DIR       render every widget to PNG pictures in DIR and stop (headless)\n"
         "  --help              this text\n";
}

engine::Result<LaunchOptions> ParseCommandLine(int argc, char** argv) {
  LaunchOptions options;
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
    } else {
      return engine::Error{"unknown option '" + std::string(arg) + "'"};
    }
  }
  return options;
}
