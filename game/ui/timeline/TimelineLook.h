#pragma once
// The sizes and colours of the timeline tab, its chapter items, the checkpoint list and the route
// panel (one place, so the templates and the tests read the same numbers). Canvas units.
#include "engine/platform/RenderDevice.h"

namespace vantor::ui {

struct TimelineLook {
  // The tab: a bar with the route map button above the chain.
  float headerHeight = 170;
  float firstItemY = -40;            // INI_POS_Y of the chain (the header bar stands above it)
  // A chapter item: its node is itemHeight high; the card sits under a band at the top where the
  // connector to the previous item is drawn.
  float itemWidth = 620;
  float itemHeight = 620;
  float connectorBand = 70;
  float connectorThickness = 14;
  float leftColumn = 0.32f;          // the columns' centres, as fractions of the width
  float rightColumn = 0.68f;
  float routeButtonSize = 100;       // the route buttons' height
  // The checkpoint list.
  float checkpointItemHeight = 200;
  float checkpointFirstY = -20;      // INI_POS_Y of the list
  float checkpointPadding = 60;      // PADDING_Y

  engine::Color page{30, 34, 48, 255};
  engine::Color header{40, 44, 60, 255};
  engine::Color card{250, 248, 244, 255};
  engine::Color ink{40, 40, 52, 255};
  engine::Color onDark{255, 255, 255, 255};
  engine::Color accent{92, 120, 220, 255};
  engine::Color connector{255, 214, 120, 255};
  engine::Color lockedRoute{120, 124, 140, 255};
  engine::Color checkpointLocked{128, 128, 128, 255};   // grey (0.5, 0.5, 0.5)
  engine::Color checkpointOpen{255, 255, 255, 255};
};

}  // namespace vantor::ui
