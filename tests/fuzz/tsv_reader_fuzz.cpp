// libFuzzer target: any text as a TSV source of any record type. Reading must not crash or hang;
// a source that reads without errors must survive build -> dump -> build unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "FuzzRecordTypes.h"
#include "game/tables/FieldWriter.h"
#include "game/tables/TableParser.h"
#include "game/tables/TsvTable.h"

VELM_FUZZ_REGIST_STUBS

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  WithRecordType(data[0], [&](auto prototype) {
    using T = decltype(prototype);
    std::vector<TsvError> errors;
    const TsvRows<T> rows = ParseTsv<T>(text, "fuzz.tsv", errors);
    if (!errors.empty()) return;
    BinaryWriter first;
    for (const T& record : rows.records) WriteRecord(record, first);
    // Dump and build again.
    std::vector<T> read;
    std::vector<TableLoadError> loadErrors;
    auto keep = [&](T&& record) {
      read.push_back(std::move(record));
      return true;
    };
    ParseRecords<T>(first.Bytes(), "fuzz.bytes", keep, loadErrors);
    if (!loadErrors.empty() || read.size() != rows.records.size()) std::abort();
    const std::string dumped = FormatTsv(read);
    std::vector<TsvError> again;
    const TsvRows<T> reread = ParseTsv<T>(dumped, "dumped.tsv", again);
    if (!again.empty()) std::abort();
    BinaryWriter second;
    for (const T& record : reread.records) WriteRecord(record, second);
    // NaN payloads are the one thing text cannot carry; skip inputs that wrote one.
    if (first.Bytes() != second.Bytes() && dumped.find("nan") == std::string::npos) std::abort();
  });
  return 0;
}
