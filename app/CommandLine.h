#pragma once
// The command line of velm.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "RouteGraphRunner.h"
#include "engine/core/Result.h"
#include "game/startup/Autoplay.h"
#include "game/startup/AutoplayExplore.h"

struct LaunchOptions {
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  std::string screenshot;          // save the last frame as PNG (headless)
  std::string dataDir;             // the player's data folder
  std::string adsFile;             // --ads: the advertising stand-ins' settings
  std::string contentDir;          // the shipped content; the build's data folder when empty
  int width = 0;                   // window or picture size; 0 = default
  int height = 0;
  std::string gallery;             // render the widget gallery into this folder and stop
  std::string watchContent;        // rebuild and reload the tables when these sources change
  std::string script;              // play these steps with the scripted headless player
  std::string lang;                // the texts in this language (every run)
  std::optional<float> speed;      // the chat speed for this run (every run)
  std::string now;                 // the wall clock's local date and time at the start (headless)
  std::optional<std::array<int, 4>> safeArea;  // the device's safe area x,y,w,h in pixels (headless)
  bool startupStats = false;       // print the time of each boot step
  bool autoplay = false;           // play the story headless and print it
  vantor::ui::AutoplayOptions autoplayOptions;
  std::string frameStats;           // write per-frame costs to this file on exit
  bool window = false;             // with --script: play it in a window on the real clock
  bool audio = false;              // open the sound device headless too
  RouteGraphOptions routeGraph;    // lay a route graph node file out alone (--route-graph FILE)
  vantor::ui::ExploreOptions exploreOptions;  // --explore: play every path (with --autoplay)
  bool help = false;
};

engine::Result<LaunchOptions> ParseCommandLine(int argc, char** argv);
const char* CommandLineUsage();
