/*
 * Turns script text into a list of steps and gives up at the first line it cannot accept. Each
 * line loses its comment and outer blanks, its first word chooses the step kind, and the remaining
 * words are read from the same stream, so the order of reads matters. Only the form is checked
 * here: whether a click target, key or file exists is not looked at.
 */
#include "game/startup/script/ScriptSteps.h"

#include <cmath>
#include <sstream>

#include "engine/core/Format.h"

namespace vantor::script {

namespace {

// Dropping '\r' lets a script with Windows line ends parse the same, since getline cuts only at
// '\n'.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The whole word must be a number: for "12px" stof uses 2 of 4 characters, so it is refused. "inf"
// and "nan" get through stof but not isfinite.
bool ReadNumber(std::istringstream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    // stof throws on a word that is no number or is out of range; both become a plain false.
    return false;
  }
}

const char* const kStates[] = {"title-ready", "screen", "tab", "panel", "popup", "chat-choice", "chat-idle",
                               "chat-reading", "focus"};

}  // namespace

engine::Result<std::vector<Step>> ParseScript(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank lines are skipped, so messages match the line numbers of the script as
    // written.
    ++lineNo;
    const auto hash = raw.find('#');
    // The cut comes before the trim, so blanks in front of a comment go too. A '#' therefore
    // cannot be part of a target or file name.
    const std::string line = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
    if (line.empty()) continue;
    auto fail = [&](const std::string& what) {
      return engine::Error{engine::Format("line {0} (\"{1}\"): {2}", lineNo, line, what)};
    };
    Step step;
    step.line = lineNo;
    step.text = line;
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    // Reads exactly count numbers from where the stream stands; a word left over fails, as in "tap
    // 10 20 30".
    auto numbers = [&](int count) -> bool {
      for (int i = 0; i < count; ++i) {
        float v = 0;
        if (!ReadNumber(in, v)) return false;
        step.numbers.push_back(v);
      }
      std::string extra;
      return !(in >> extra);
    };
    // Keeps inner spaces, so "click New Game" yields "New Game".
    auto rest = [&]() {
      std::string r;
      std::getline(in, r);
      return Trim(r);
    };
    if (verb == "wait") {
      std::string how;
      in >> how;
      if (how == "frames" || how == "seconds") {
        step.kind = how == "frames" ? StepKind::WaitFrames : StepKind::WaitSeconds;
        if (!numbers(1) || step.numbers[0] < 0) return fail("expects a number of 0 or more");
      } else if (how == "until") {
        step.kind = StepKind::WaitUntil;
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        // The cap is taken off the end first: "tab Shop cap 5" leaves "tab Shop" and a cap of 5.
        // Without it the step's default stays.
        if (words.size() >= 2 && words[words.size() - 2] == "cap") {
          float cap = 0;
          std::istringstream c(words.back());
          if (!(c >> cap) || cap <= 0) return fail("cap expects a positive number of seconds");
          step.capSeconds = cap;
          words.resize(words.size() - 2);
        }
        if (words.empty()) return fail("wait until needs a state");
        step.argument = words[0];
        bool known = false;
        for (const char* s : kStates) known = known || step.argument == s;
        if (!known) return fail("unknown state \"" + step.argument + "\"");
        const bool named = step.argument == "screen" || step.argument == "tab" || step.argument == "panel" ||
                           step.argument == "focus";
        // A named state needs two words, the others one. The separate size test catches "popup a
        // b", where both sides of the first comparison are false.
        if (named != (words.size() == 2) || words.size() > 2) {
          return fail(named ? "\"" + step.argument + "\" needs one name" : "\"" + step.argument + "\" takes no name");
        }
        if (named) step.stateArgument = words[1];
        if (step.argument == "screen" && step.stateArgument != "title" && step.stateArgument != "game")
          return fail("the screen is \"title\" or \"game\"");
      } else {
        return fail("wait frames N, wait seconds S or wait until STATE");
      }
    } else if (verb == "tap") {
      step.kind = StepKind::Tap;
      if (!numbers(2)) return fail("tap expects X Y");
    } else if (verb == "wheel") {
      step.kind = StepKind::Wheel;
      if (!numbers(3) || step.numbers[2] == 0) return fail("wheel expects X Y and a number of notches other than 0");
    } else if (verb == "drag") {
      step.kind = StepKind::Drag;
      if (!numbers(4)) return fail("drag expects X1 Y1 X2 Y2");
    } else if (verb == "choose") {
      step.kind = StepKind::Choose;
      // numbers(1) must succeed before numbers[0] is read; 1.5 is refused because its floor is 1.
      if (!numbers(1) || step.numbers[0] < 0 || step.numbers[0] != std::floor(step.numbers[0]))
        return fail("choose expects an option number of 0 or more");
    } else if (verb == "click" || verb == "key" || verb == "shot" || verb == "dump") {
      step.kind = verb == "click" ? StepKind::Click : verb == "key" ? StepKind::Key : verb == "shot" ? StepKind::Shot : StepKind::Dump;
      step.argument = rest();
      if (step.argument.empty()) return fail(verb + " needs " + (verb == "click" ? "a target" : verb == "key" ? "a key name" : "a file"));
    } else if (verb == "back" || verb == "focus-lost" || verb == "focus-gained" || verb == "quit") {
      step.kind = verb == "back" ? StepKind::Back : verb == "focus-lost" ? StepKind::FocusLost
                : verb == "focus-gained" ? StepKind::FocusGained : StepKind::Quit;
      if (!rest().empty()) return fail(verb + " takes nothing after it");
    } else {
      return fail("unknown step \"" + verb + "\"");
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace vantor::script
