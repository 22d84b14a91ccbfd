// Fuzz target for the store's file parser: any bytes either parse or raise StoreError, never
// crash; what parses writes back and parses again to the same values. Built and run by
// scripts/fuzz-store.sh (clang, -fsanitize=fuzzer,address,undefined).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/store/StoreError.h"
#include "engine/store/StoreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::StoreValues values;
  try {
    values = engine::ParseStoreFile(bytes, "fuzz.bytes");
  } catch (const engine::StoreError&) {
    return 0;
  }
  auto text = engine::SerializeStoreFile(values);
  // Parsed values are always writable: the parser accepts only what JSON and the types hold.
  if (!text.Ok()) std::abort();
  if (engine::ParseStoreFile(text.Value(), "fuzz.bytes") != values) std::abort();
  return 0;
}
