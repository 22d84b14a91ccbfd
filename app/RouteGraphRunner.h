#pragma once
// `velm --headless --route-graph FILE`: lays out a route graph node file alone, without the game,
// and prints its layout (--layout-dump) or renders it (--screenshot).
#include <iosfwd>
#include <string>

#include "engine/core/Result.h"
#include "game/graph/Configuration.h"

struct RouteGraphOptions {
  std::string file;                 // the node file; empty: not asked for
  bool vertical = false;            // --graph vertical
  Timeline3::Align align = Timeline3::Align::Top;  // --graph-align
  Timeline3::LinkLineType links = Timeline3::LinkLineType::Bent;  // --graph-links
  bool layoutDump = false;          // --layout-dump
};

// Takes one of the route graph flags with its value; false when the flag is not one of them.
// An unknown value is an error.
engine::Result<bool> ParseRouteGraphFlag(const std::string& flag, const std::string* value, RouteGraphOptions& options);
// Whether the flag takes a value.
bool RouteGraphFlagTakesValue(const std::string& flag);

// Lays the file out with the route map's configuration and the options; prints the dump to out
// and saves the picture (pictureWidth x pictureHeight, or sized to the canvas when 0). The exit
// status: 0 done, 1 the file is refused or cannot be read or saved.
int RunRouteGraph(const RouteGraphOptions& options, const std::string& screenshot, int pictureWidth,
                  int pictureHeight, std::ostream& out, std::ostream& err);
