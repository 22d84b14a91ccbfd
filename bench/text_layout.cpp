// Text layout of a 200-character chat message in Korean, Thai and Japanese: measured cold (no
// cached layout or widths; the fonts are open) and again from the layout cache; drawing the
// laid-out message at window scale for comparison, and the same drawing when it was predrawn.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/TextLayout.h"

namespace {

// The first n code points of a UTF-8 text, repeated as needed.
std::string CodePoints(const std::string& text, size_t n) {
  std::string out;
  size_t count = 0;
  while (count < n) {
    for (size_t i = 0; i < text.size() && count < n;) {
      size_t len = 1;
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
      out.append(text, i, len);
      i += len;
      ++count;
    }
  }
  return out;
}

struct Message {
  const char* font;
  std::string text;
};

const Message& MessageFor(int language) {
  static const Message messages[] = {
      {"NotoSansKR-Medium",
       CodePoints("오늘 밤에 다시 연락할게. 문이 잠겨 있으면 창문 옆에서 기다려 줘. 아무도 내 메시지에 답장하지 않았고 "
                  "전화도 안 받았어. 그래서 직접 가 보기로 했어. 조금 늦을 수도 있지만 꼭 갈게. 걱정하지 마. ", 200)},
      {"NotoSansThai-Bold",
       CodePoints("คืนนี้ฉันจะส่งข้อความหาเธออีกครั้ง ถ้าประตูล็อกอยู่ให้รอที่ข้างหน้าต่างนะ ไม่มีใครตอบข้อความของฉันเลย "
                  "และไม่มีใครรับโทรศัพท์ด้วย ฉันเลยตัดสินใจจะไปเอง อาจจะช้าหน่อยแต่ไปแน่นอน ", 200)},
      {"Boku2-Bold",
       CodePoints("今夜またメッセージを送るね。ドアが閉まっていたら、窓のそばで待っていて。誰もメッセージに返事をしてくれないし、"
                  "電話にも出てくれなかった。だから自分で行くことにしたの。少し遅れるかもしれないけど、必ず行くから心配しないで。", 200)},
  };
  return messages[language];
}

const char* kLanguageNames[] = {"Korean", "Thai", "Japanese"};

engine::text::TextSystem& System() {
  static engine::text::TextSystem system;
  static const bool loaded = system.LoadManifest(std::string(VELM_TEST_DATA_DIR) + "/Fonts/manifest.json").Ok();
  (void)loaded;
  return system;
}

engine::text::TextStyle StyleFor(const Message& m) {
  engine::text::TextStyle style;
  style.fontName = m.font;
  style.fontSize = 44;
  return style;
}

constexpr float kBubbleWidth = 640;

void BM_MeasureCold(benchmark::State& state) {
  auto& system = System();
  const Message& m = MessageFor(static_cast<int>(state.range(0)));
  const auto style = StyleFor(m);
  (void)system.Measure(m.text, style, kBubbleWidth);  // opens the fonts once
  for (auto _ : state) {
    system.ClearLayouts();
    benchmark::DoNotOptimize(system.Measure(m.text, style, kBubbleWidth));
  }
  state.SetLabel(kLanguageNames[state.range(0)]);
}

void BM_MeasureCached(benchmark::State& state) {
  auto& system = System();
  const Message& m = MessageFor(static_cast<int>(state.range(0)));
  const auto style = StyleFor(m);
  (void)system.Measure(m.text, style, kBubbleWidth);
  for (auto _ : state) benchmark::DoNotOptimize(system.Measure(m.text, style, kBubbleWidth));
  state.SetLabel(kLanguageNames[state.range(0)]);
}

void BM_RasterizeCachedLayout(benchmark::State& state) {
  auto& system = System();
  const Message& m = MessageFor(static_cast<int>(state.range(0)));
  const auto style = StyleFor(m);
  const auto metrics = system.Measure(m.text, style, kBubbleWidth);
  for (auto _ : state) {
    benchmark::DoNotOptimize(system.Rasterize(m.text, style, kBubbleWidth, metrics.preferredHeight, 0.5f));
  }
  state.SetLabel(kLanguageNames[state.range(0)]);
}

// The frame a bubble appears in when its text was predrawn during the record's delay: the
// drawing asks for the picture and is handed the one drawn ahead (the predraw is not timed).
void BM_RasterizePredrawn(benchmark::State& state) {
  auto& system = System();
  const Message& m = MessageFor(static_cast<int>(state.range(0)));
  const auto style = StyleFor(m);
  const auto metrics = system.Measure(m.text, style, kBubbleWidth);
  for (auto _ : state) {
    state.PauseTiming();
    system.Predraw(m.text, style, kBubbleWidth, metrics.preferredHeight, 0.5f);
    state.ResumeTiming();
    benchmark::DoNotOptimize(system.Rasterize(m.text, style, kBubbleWidth, metrics.preferredHeight, 0.5f));
  }
  state.SetLabel(kLanguageNames[state.range(0)]);
}

}  // namespace

BENCHMARK(BM_MeasureCold)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasureCached)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterizeCachedLayout)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
// Fixed iterations: each one predraws untimed first, which costs a thousand times the timed part.
BENCHMARK(BM_RasterizePredrawn)->DenseRange(0, 2)->Iterations(300)->Unit(benchmark::kMicrosecond);
