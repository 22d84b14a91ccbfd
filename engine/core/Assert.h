#pragma once
// Assertions for programming errors (never for bad input, which gets an error message).
// They stay on in release builds: a broken invariant is reported where it happened.
namespace engine {
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);
}

#define VELM_ASSERT(condition, message)                                         \
  do {                                                                          \
    if (!(condition)) ::engine::AssertionFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
