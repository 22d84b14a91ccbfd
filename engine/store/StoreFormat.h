#pragma once
// The on-disk form of a store file: a UTF-8 JSON object with a type beside each value
// (docs/save-format.md). Any build reads the files of any other build of this format.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/store/StoreValue.h"

namespace engine {

using StoreValues = std::map<std::string, Value, std::less<>>;

// Parses a whole file. Throws StoreError, naming `fileName` and what is wrong (and the key),
// for anything that is not a well-formed store file; never crashes on any bytes. A file that
// carries a checksum (every file this build writes) must match it; a file without one (written
// by an earlier build) is read as it is.
StoreValues ParseStoreFile(std::string_view bytes, std::string_view fileName);

// Writes the values in the file form. Fails (naming the key) for text that is not valid UTF-8
// and for a float that is not finite, which JSON cannot hold.
Result<std::string> SerializeStoreFile(const StoreValues& values);

// The two halves of SerializeStoreFile, for writers that keep the text of unchanged values:
// one value's text ("key": {...}), and a file from such texts in key order, with its checksum.
Result<std::string> SerializeStoreEntry(const std::string& key, const Value& value);
std::string AssembleStoreFile(const std::vector<const std::string*>& entries);

// The largest file the stores read; a bigger one is reported as damaged, not parsed (nor read).
inline constexpr size_t kMaxStoreFileBytes = 64u * 1024u * 1024u;

// The deepest nesting of arrays and objects a store file may have (the format itself needs 5);
// a deeper file is reported as damaged before it is parsed, so no input can exhaust the stack.
inline constexpr int kMaxStoreNesting = 32;

}  // namespace engine
