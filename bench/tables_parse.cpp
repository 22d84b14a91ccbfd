// Parsing table files: a 5,000-record chapter (its ChatData and its Chat{n}KOR with all fourteen
// languages) and the sixteen common tables at 5,000 records each, against a plain memcpy of the
// same bytes in the same run. Counters: parse_ms and memcpy_ms per iteration, and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/tables/BinaryWriter.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/FieldWriter.h"
#include "game/tables/Table.h"
#include "game/tables/TableParser.h"

namespace {

// Shared by all the tables built here, so they match in record count but not in bytes; the MB
// counter gives the size.
constexpr int kRecords = 5000;

// The number makes each record's text different: Text("Hello", 3) gives "Hello 3; a line of the
// story, long enough".
std::string Text(const char* base, int i) { return std::string(base) + " " + std::to_string(i) + "; a line of the story, long enough"; }

// Serialises kRecords records of T, one after another, into the byte buffer the benchmarks parse.
// `fill` gets a newly constructed record each time, so a field it leaves alone keeps T's default
// and nothing carries over from the record before.
template <class T, class Fill>
std::vector<uint8_t> Make(Fill fill) {
  BinaryWriter writer;
  for (int i = 0; i < kRecords; ++i) {
    T record;
    fill(record, i);
    WriteRecord(record, writer);
  }
  return writer.TakeBytes();
}

// T can be any record with these fields; ChatLanguage and Language both go through here, so
// renaming a field in either one breaks the build. The numbers run from 10000100 to 10005099, the
// same range as the ChatData records in Chapter.
template <class T>
void FillTexts(T& t, int i) {
  t.num = 10000100 + i;
  t.content = "label";
  t.kor = Text("안녕하세요, 오늘은 어땠어요?", i);
  t.eng = Text("Hello, how was your day?", i);
  t.cnt = Text("你好，今天過得怎麼樣？", i);
  t.jpn = Text("こんにちは、今日はどうでしたか？", i);
  t.tha = Text("สวัสดี วันนี้เป็นอย่างไรบ้าง", i);
  t.esp = Text("Hola, ¿qué tal tu día?", i);
  t.rus = Text("Привет, как прошёл день?", i);
  t.ger = Text("Hallo, wie war dein Tag?", i);
  t.fre = Text("Salut, comment était ta journée ?", i);
  t.tur = Text("Merhaba, günün nasıldı?", i);
  t.prt = Text("Olá, como foi o seu dia?", i);
  t.idn = Text("Halo, bagaimana harimu?", i);
  t.vnm = Text("Xin chào, hôm nay thế nào?", i);
  t.cns = Text("你好，今天过得怎么样？", i);
}

struct Chapter {
  // Values cycle with i: every seventh record has type 4 and every tenth carries a first command.
  // Record 10 gets "bg_04", since 1 + 10 % 7 is 4, while record 11 gets an empty value1.
  std::vector<uint8_t> chatData = Make<ChatData>([](ChatData& c, int i) {
    c.num = 10000100 + i;
    c.type = i % 7 == 0 ? 4 : 1;
    c.thumbnail = 1 + i % 6;
    c.nameCode = 100 + i % 6;
    // Each record points to the next two numbers; the last two records also point past the final
    // number, 10005099, so this is input for parsing and not a closed story.
    c.nextIndices = {static_cast<uint32_t>(10000101 + i), static_cast<uint32_t>(10000102 + i)};
    c.command1 = i % 10 == 0 ? 4 : 0;
    c.param1 = i % 10 == 0 ? 18 : 0;
    c.value1 = i % 10 == 0 ? "bg_0" + std::to_string(1 + i % 7) : "";
    c.command2 = 7;
    c.param2 = 10;
    c.value2 = "2,5";
    c.delay = 0.5f;
  });
  std::vector<uint8_t> chatTexts = Make<ChatLanguage>(FillTexts<ChatLanguage>);
};

struct Common {
  // Pairs a table's bytes with the function that parses them. std::function hides the record type,
  // so tables of different types fit in one list and one loop can parse them.
  std::vector<std::pair<std::vector<uint8_t>, std::function<void(std::span<const uint8_t>, std::vector<TableLoadError>&)>>> files;
  Common() {
    Add<Achievement>([](Achievement& r, int i) { r.num = 10000 + i; r.imageCode = i; r.informationCode = i; });
    Add<Character>([](Character& r, int i) { r.num = i; r.nameCode = i; });
    Add<Checkpoint>([](Checkpoint& r, int i) { r.num = i; r.routeID = 4000; r.events = {1, 2, 3}; });
    Add<Credit>([](Credit& r, int i) { r.num = i; r.type = i % 3; r.content = Text("Credit", i); });
    Add<End>([](End& r, int i) { r.num = i; r.bgm = "bgm_intro"; });
    Add<Events>([](Events& r, int i) { r.num = i; r.informationCode = i; });
    Add<History>([](History& r, int i) { r.num = 23000 + i; r.titleCode = i; });
    Add<Information>([](Information& r, int i) { r.num = i; r.Character = i % 6; });
    Add<Language>(FillTexts<Language>);
    Add<Notification>([](Notification& r, int i) { r.num = i; r.contentCodes = {i, i + 1}; });
    Add<PR>([](PR& r, int i) { r.Num = i; r.Type = "int"; r.Key = "Key" + std::to_string(i); r.Value = "1"; });
    Add<Prologue>([](Prologue& r, int i) { r.num = i; r.bgm = "bgm_dream"; });
    Add<Route>([](Route& r, int i) { r.num = 4000 + i; r.chapter = 1 + i % 16; });
    Add<SettingValue>([](SettingValue& r, int i) { r.num = i; r.key = "KEY_" + std::to_string(i); r.floatValue = 1.5f; });
    Add<SourceList>([](SourceList& r, int i) { r.Num = i; r.Image = "Images/pic_" + std::to_string(i); });
    Add<Timeline>([](Timeline& r, int i) { r.num = i; r.chapter = 1 + i % 16; });
  }
  template <class T, class Fill>
  void Add(Fill fill) {
    // The lambda captures nothing: T is fixed when Add is instantiated, so the bytes and the
    // parser of a pair belong to the same type.
    files.emplace_back(Make<T>(fill), [](std::span<const uint8_t> bytes, std::vector<TableLoadError>& errors) {
      ParseIntoTable<T>(bytes, T::kTypeName, errors);
    });
  }
};

using Clock = std::chrono::steady_clock;

// Runs `parse` and a memcpy of `sizes` bytes each iteration; reports both and their ratio.
template <class Parse>
void Measure(benchmark::State& state, size_t bytes, Parse parse) {
  std::vector<uint8_t> source(bytes, 1);
  std::vector<uint8_t> target(bytes);
  double parseSeconds = 0;
  double copySeconds = 0;
  for (auto _ : state) {
    // Clearing before t0 lets each iteration parse into empty tables and keeps the cost of
    // clearing out of both figures.
    Table::ClearAll();
    DataBaseManager::ResetIns();
    const auto t0 = Clock::now();
    parse();
    const auto t1 = Clock::now();
    std::memcpy(target.data(), source.data(), bytes);
    // These two lines make the copied bytes count as used; without them the compiler could drop
    // the memcpy and the ratio would mean nothing.
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    parseSeconds += std::chrono::duration<double>(t1 - t0).count();
    copySeconds += std::chrono::duration<double>(t2 - t1).count();
    // Only the parse goes into the reported time, which is why both benchmarks are registered with
    // UseManualTime; the memcpy shows in the counters alone.
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  // Means over the run: 0.5 s of parsing in 100 iterations gives 0.5 / 100 * 1e3 = 5 ms.
  state.counters["parse_ms"] = parseSeconds / n * 1e3;
  state.counters["memcpy_ms"] = copySeconds / n * 1e3;
  state.counters["ratio"] = copySeconds > 0 ? parseSeconds / copySeconds : 0;
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  Table::ClearAll();
  DataBaseManager::ResetIns();
}

void BM_ParseChapter(benchmark::State& state) {
  // Static, so the bytes are built once even when the library calls this function several times to
  // settle on an iteration count.
  static const Chapter chapter;
  std::vector<TableLoadError> errors;
  Measure(state, chapter.chatData.size() + chapter.chatTexts.size(), [&] {
    ParseIntoTable<ChatData>(chapter.chatData, "ChatData1.bytes", errors);
    ParseIntoTable<ChatLanguage>(chapter.chatTexts, "Chat1KOR.bytes", errors);
  });
  // `errors` collects over all iterations, so one failure in any of them is caught. ChatData is
  // expected to be empty here because Measure clears the tables after its loop.
  if (!errors.empty() || Table::ChatData.Size() != 0) state.SkipWithError("unexpected parse errors");
}
BENCHMARK(BM_ParseChapter)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ParseCommonTables(benchmark::State& state) {
  static const Common common;
  size_t bytes = 0;
  for (const auto& file : common.files) bytes += file.first.size();
  std::vector<TableLoadError> errors;
  Measure(state, bytes, [&] {
    for (const auto& [data, parse] : common.files) parse(data, errors);
  });
  if (!errors.empty()) state.SkipWithError("unexpected parse errors");
}
BENCHMARK(BM_ParseCommonTables)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
