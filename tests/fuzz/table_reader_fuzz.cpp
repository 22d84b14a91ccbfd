// libFuzzer target: any bytes as a table file of any record type. The reader must not crash,
// hang or allocate without bound; what it reads must write back to the bytes it came from.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzRecordTypes.h"
#include "game/tables/FieldWriter.h"
#include "game/tables/TableParser.h"
#include "engine/core/Utf8.h"

VELM_FUZZ_REGIST_STUBS

namespace {
// True when every string of the record is valid UTF-8 (then its bytes come back exactly).
struct AllValid {
  bool valid = true;
  template <class V>
  void operator()(const char*, const V&) {}
  void operator()(const char*, const std::string& s) { valid = valid && engine::IsValidUtf8(s); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  WithRecordType(data[0], [&](auto prototype) {
    using T = decltype(prototype);
    std::vector<T> records;
    std::vector<TableLoadError> errors;
    auto keep = [&](T&& record) {
      records.push_back(std::move(record));
      return true;
    };
    ParseRecords<T>(bytes, "fuzz.bytes", keep, errors);
    if (errors.size() > 1) std::abort();
    // What was read, written again, reads back to the same records: writing that gives the same
    // bytes. (The input itself may differ: a non-shortest length prefix or a bool byte above 1
    // reads fine but is written in the one canonical form.)
    BinaryWriter first;
    for (const T& record : records) WriteRecord(record, first);
    std::vector<T> again;
    std::vector<TableLoadError> againErrors;
    auto keepAgain = [&](T&& record) {
      again.push_back(std::move(record));
      return true;
    };
    ParseRecords<T>(first.Bytes(), "again.bytes", keepAgain, againErrors);
    if (!againErrors.empty() || again.size() != records.size()) std::abort();
    BinaryWriter second;
    for (const T& record : again) WriteRecord(record, second);
    if (first.Bytes() != second.Bytes()) std::abort();
    // Valid texts are kept byte for byte.
    for (const T& record : again) {
      AllValid check;
      T::Fields(record, check);
      if (!check.valid) std::abort();
    }
  });
  return 0;
}
