/*
 * Prints the failed condition, its message and its place to standard error, then aborts without
 * returning.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", condition, message, file, line);
  std::abort();
}

}  // namespace engine
