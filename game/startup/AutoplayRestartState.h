#pragma once
// The line autoplay prints after a checkpoint restart: the state the restart left, read back from
// the progress (not from the checkpoint), so the transcript shows what the restarted run holds.
//   = STATE position 20000100; stats 2:15 3:5; events 1001 1002 1003; locked again none; disabled none
#include <iosfwd>

namespace vantor::ui {

void PrintRestartState(std::ostream& out, int checkpointId);

}  // namespace vantor::ui
