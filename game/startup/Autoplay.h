#pragma once
// Headless autoplay: plays the bundled story on the engine (a manual clock makes it as fast as
// the machine allows), answers choices by a policy and prints the conversation as it appears:
// speakers and texts in the chosen language, overlays, the choices offered with their costs and
// the one taken, endings, unlocks and stat changes. Story authors use it to test their stories;
// the tests use it too.
//
// The caller sets up what the application does before the chat starts: the content folder and
// the save store's default settings (the player's data folder). Autoplay then boots the
// progress state and the tables itself, plays, and saves the position at the end, as quitting
// the game does. It changes the save of the data folder it is given: use a scratch folder.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/frame/Engine.h"

namespace vantor::ui {

class AutoplayListener;

struct AutoplayOptions {
  bool continueFromSave = false;        // --continue: start at the saved position
  float speed = 1.0f;                   // --speed N: the chat speed (delays are divided by it)
  std::vector<int> choices;             // --choices 0,1,0: the button taken at each choice, in order
  std::optional<uint32_t> randomSeed;   // --random SEED: a random affordable button
  std::string lang;                     // --lang ENG: the language of the texts (default: the saved one)
  bool untilEnd = false;                // --until-end: stop at the first ending (also dreams and deaths)
  bool earn = false;                    // --earn: at a shortage, watch stand-in videos for tickets
  int maxRecords = 0;                   // --max-records N: stop after N shown records (0: no bound)
  uint64_t maxFrames = 50'000'000;      // a guard against a story that never stops
  // --after-ending stop|restart|checkpoint:K: what the first route ending leads to: stop there;
  // or print the ending credits and the endings list, restart from the beginning or at
  // checkpoint K as the endings list's buttons do, and play on until the next ending.
  enum class AfterEnding { Stop, Restart, Checkpoint };
  AfterEnding afterEnding = AfterEnding::Stop;
  int afterEndingCheckpoint = 0;
  // --checkpoint N: before playing, the timeline's restart at checkpoint N (0: none); the
  // transcript prints the restart and the state it left.
  int checkpoint = 0;
  // Not from the command line: told what the run does (not owned), and the source of random
  // branches (an index in [0, count); by default the chat's own, or the --random seed's).
  AutoplayListener* listener = nullptr;
  std::function<int(int count)> randomIndex;
};

// Exit statuses of RunAutoplay.
enum AutoplayStatus : int {
  kAutoplayEnded = 0,          // an ending, or the last record (a next id of 0)
  kAutoplayFailed = 1,         // the story could not be loaded
  kAutoplayStalled = 2,        // the chain stopped without reason (an error, an unknown record)
  kAutoplayShortage = 3,       // a choice given by --choices cannot be paid for (with --earn: nor earned)
  kAutoplayBounded = 4,        // --max-records or the frame guard stopped the run
};

// Reads the autoplay options from command-line arguments (flags as above; other arguments are
// left for the caller and listed in `rest`). A bad value is an error naming the flag.
engine::Result<AutoplayOptions> ParseAutoplayOptions(const std::vector<std::string>& args,
                                                     std::vector<std::string>* rest = nullptr);

// Plays the story and writes the transcript to out. Returns an AutoplayStatus.
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out);

}  // namespace vantor::ui
