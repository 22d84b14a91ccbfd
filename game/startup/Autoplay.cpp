/*
 * Turns command-line arguments into autoplay options and runs the story with them. Parsing goes
 * through the arguments once from left to right, and the first bad value ends it with an error
 * that names the flag. The run itself is left to an AutoplayDriver, which gets the engine, the
 * options and the output stream; its status is handed back unchanged. Both entry points test
 * language names with the same helper.
 */
#include "game/startup/Autoplay.h"

#include <sstream>

#include "engine/core/Format.h"
#include "game/localisation/LanguageName.h"
#include "game/startup/AutoplayDriver.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {
namespace {

// Only the success of the parse counts; the parsed number is dropped.
bool IsLanguage(const std::string& name) {
  int language = 0;
  return vantor::ParseLanguageName(name, language);
}

}  // namespace

// Later flags act on what earlier ones left, so order matters: "--random 7 --first" takes the
// first affordable button, "--first --random 7" a random one. On an error, rest may already hold
// the arguments met before it.
engine::Result<AutoplayOptions> ParseAutoplayOptions(const std::vector<std::string>& args,
                                                     std::vector<std::string>* rest) {
  AutoplayOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves the loop's own index past the value, so the value isn't read as a flag next. Whatever
    // follows is taken, even another flag: "--speed --earn" fails as a bad number.
    auto value = [&](const char* flag) -> engine::Result<std::string> {
      if (i + 1 >= args.size()) return engine::Error{engine::Concat(flag, " needs a value")};
      return args[++i];
    };
    // Builds on value(), so a missing value and a malformed one both come back as errors; negative
    // numbers are refused here for all its callers.
    auto number = [&](const char* flag) -> engine::Result<int> {
      auto text = value(flag);
      if (!text) return engine::Error{text.ErrorMessage()};
      auto parsed = pelkit::util::PelUtil::ParseInt(text.Value());
      if (!parsed || *parsed < 0)
        return engine::Error{engine::Concat(flag, ": \"", text.Value(), "\" is not a whole number of 0 or more")};
      return *parsed;
    };
    if (arg == "--earn") {
      options.earn = true;
    } else if (arg == "--continue") {
      options.continueFromSave = true;
    } else if (arg == "--until-end") {
      options.untilEnd = true;
    } else if (arg == "--first") {
      options.choices.clear();
      options.randomSeed.reset();
    } else if (arg == "--speed") {
      auto text = value("--speed");
      if (!text) return engine::Error{text.ErrorMessage()};
      std::istringstream in(text.Value());
      float speed = 0;
      // The end-of-input test refuses trailing characters: "1.5" is read to its end and passes,
      // while "2x" stops at the x and is an error.
      if (!(in >> speed) || !in.eof() || speed <= 0)
        return engine::Error{engine::Concat("--speed: \"", text.Value(), "\" is not a positive number")};
      options.speed = speed;
    } else if (arg == "--choices") {
      auto text = value("--choices");
      if (!text) return engine::Error{text.ErrorMessage()};
      auto parts = pelkit::util::PelUtil::StringSplit(text.Value(), ',', 0);
      for (const std::string& part : *parts) {
        auto k = pelkit::util::PelUtil::ParseInt(part);
        if (!k || *k < 0)
          return engine::Error{engine::Concat("--choices: \"", part, "\" in \"", text.Value(),
                                              "\" is not a button number of 0 or more")};
        // Appends, so a repeated flag extends the list: "--choices 0,1 --choices 2" gives 0, 1, 2.
        options.choices.push_back(*k);
      }
    } else if (arg == "--random") {
      auto seed = number("--random");
      if (!seed) return engine::Error{seed.ErrorMessage()};
      options.randomSeed = static_cast<uint32_t>(seed.Value());
    } else if (arg == "--lang") {
      auto text = value("--lang");
      if (!text) return engine::Error{text.ErrorMessage()};
      if (!IsLanguage(text.Value()))
        return engine::Error{engine::Concat("--lang: \"", text.Value(),
                                            "\" is not a language (KOR, ENG, JPN, CNT, PRT, GER, FRE, RUS, ESP, IDN, "
                                            "THA, VNM, TUR, CNS)")};
      options.lang = text.Value();
    } else if (arg == "--after-ending") {
      auto text = value("--after-ending");
      if (!text) return engine::Error{text.ErrorMessage()};
      const std::string& v = text.Value();
      int checkpoint = 0;
      // The prefix is 11 characters long, so "checkpoint:12" leaves "12" to parse. A failed parse
      // or a number below 1 leaves no positive checkpoint and falls through to the error below.
      if (v.starts_with("checkpoint:")) {
        if (auto k = pelkit::util::PelUtil::ParseInt(v.substr(11))) checkpoint = *k;
      }
      if (v == "stop") {
        options.afterEnding = AutoplayOptions::AfterEnding::Stop;
      } else if (v == "restart") {
        options.afterEnding = AutoplayOptions::AfterEnding::Restart;
      } else if (checkpoint > 0) {
        options.afterEnding = AutoplayOptions::AfterEnding::Checkpoint;
        options.afterEndingCheckpoint = checkpoint;
      } else {
        return engine::Error{engine::Concat("--after-ending: \"", v, "\" is not stop, restart or checkpoint:K")};
      }
    } else if (arg == "--checkpoint") {
      auto n = number("--checkpoint");
      if (!n) return engine::Error{n.ErrorMessage()};
      // In the options 0 stands for no checkpoint, so accepting it would silently skip the restart
      // that was asked for.
      if (n.Value() == 0) return engine::Error{"--checkpoint: 0 is not a checkpoint number"};
      options.checkpoint = n.Value();
    } else if (arg == "--max-records") {
      auto n = number("--max-records");
      if (!n) return engine::Error{n.ErrorMessage()};
      options.maxRecords = n.Value();
    } else if (rest) {
      // A caller that passes a list gets unknown arguments back to handle; with a null list they
      // are errors.
      rest->push_back(arg);
    } else {
      return engine::Error{engine::Concat("unknown autoplay option \"", arg, "\"")};
    }
  }
  return options;
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out) {
  // Checked again because the options can be filled in code without the parser. An empty name is
  // allowed and means the saved language.
  if (!options.lang.empty() && !IsLanguage(options.lang)) {
    out << "unknown language " << options.lang << "\n";
    return kAutoplayFailed;
  }
  AutoplayDriver driver(engine, options, out);
  return driver.Run();
}

}  // namespace vantor::ui
