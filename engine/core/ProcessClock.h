#pragma once
// How long this process has existed, for start-up figures: from the kernel's record of the
// process start (so the dynamic loader's work before main counts), with the kernel's clock-tick
// resolution (10 ms on most systems). Falls back to the time since the first call where the
// kernel does not say.
namespace engine {

double MillisecondsSinceProcessStart();
// The processor time the process has used so far, every thread counted (on a shared machine
// the figure that waiting for a core does not inflate).
double ProcessCpuMilliseconds();
// The processor time the calling thread has used so far.
double ThreadCpuMilliseconds();

}  // namespace engine
