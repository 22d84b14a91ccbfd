#pragma once
// The rebuild of `--watch-content`: the table tool's check, then its build, as the build runs them.
#include "game/startup/reload/HotReload.h"

vantor::reload::RebuildTables TableToolRebuild();
