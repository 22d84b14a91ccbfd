// The font cache keeps a few instances of a face and sets one to another size instead of
// opening more; a resized instance must measure and draw exactly as a freshly opened one. Spare
// instances (opened ahead on a worker, or to answer coverage) serve a face's first sizes.
#include "engine/text/FontCache.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/text/FontLocator.h"

namespace {

using engine::text::FontCache;

struct Measured {
  int width = 0;
  int ascent = 0;
  int lineSkip = 0;
  std::vector<uint8_t> alpha;  // the drawn text's coverage, row after row
  bool operator==(const Measured&) const = default;
};

Measured Measure(TTF_Font* font, const char* text) {
  Measured m;
  int height = 0;
  EXPECT_EQ(TTF_SizeUTF8(font, text, &m.width, &height), 0);
  m.ascent = TTF_FontAscent(font);
  m.lineSkip = TTF_FontLineSkip(font);
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255})) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint32_t*>(s->pixels) + y * (s->pitch / 4);
      for (int x = 0; x < s->w; ++x) m.alpha.push_back(static_cast<uint8_t>(row[x] >> s->format->Ashift));
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  return m;
}

TEST(FontCache, AFewInstancesPerFaceServeEverySizeAsAFreshOneWould) {
  auto located = engine::text::LocateFont("Noto Sans CJK KR");
  if (!located) GTEST_SKIP() << "no CJK font: " << located.ErrorMessage();
  const char* text = "오늘 밤 10분 OK";
  FontCache cache;
  const auto face = cache.Intern(located.Value().face);
  // More sizes than instances, and sizes coming back after their instance was resized away.
  const int sizes[] = {20, 40, 16, 44, 20, 34, 40, 17, 22, 16, 48, 20};
  for (int size : sizes) {
    TTF_Font* font = cache.Get(face, size);
    ASSERT_NE(font, nullptr) << size;
    FontCache fresh;
    TTF_Font* reference = fresh.Get(fresh.Intern(located.Value().face), size);
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(Measure(font, text) == Measure(reference, text)) << "size " << size;
    EXPECT_LE(cache.OpenCount(), FontCache::kInstancesPerFace) << "size " << size;
  }
  EXPECT_GT(cache.ResizeCount(), 0u);
  EXPECT_EQ(cache.Get(face, 40), cache.Get(face, 40)) << "a size in use is answered, not resized";
  // The bold style is an instance of its own, kept when it is resized.
  TTF_Font* bold = cache.Get(face, 30, true);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(TTF_GetFontStyle(bold), TTF_STYLE_BOLD);
  EXPECT_EQ(TTF_GetFontStyle(cache.Get(face, 30)), TTF_STYLE_NORMAL);
  EXPECT_TRUE(cache.Provides(face, U'밤'));
  EXPECT_FALSE(cache.Provides(face, U'\U0001FFFF'));
}

TEST(FontCache, InstancesOpenedAheadServeTheFirstSizesWithoutOpeningMore) {
  auto located = engine::text::LocateFont("Noto Sans CJK KR");
  auto latin = engine::text::LocateFont("Noto Sans");
  if (!located || !latin) GTEST_SKIP() << "no CJK or Latin font";
  const char* text = "오늘 밤 10분 OK";
  FontCache cache;
  const auto face = cache.Intern(located.Value().face);
  const auto other = cache.Intern(latin.Value().face);
  cache.OpenAhead({face}, FontCache::kInstancesPerFace);
  EXPECT_TRUE(cache.OpeningAhead());
  // Another face meanwhile opens on this thread while the worker opens its own.
  ASSERT_NE(cache.Get(other, 18), nullptr);
  struct Ask {
    int size;
    bool bold;
  };
  for (const Ask ask : {Ask{20, false}, Ask{34, true}, Ask{40, false}}) {
    TTF_Font* font = cache.Get(face, ask.size, ask.bold);
    ASSERT_NE(font, nullptr) << ask.size;
    EXPECT_FALSE(cache.OpeningAhead());
    FontCache fresh;
    TTF_Font* reference = fresh.Get(fresh.Intern(located.Value().face), ask.size, ask.bold);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(TTF_GetFontStyle(font), TTF_GetFontStyle(reference)) << ask.size;
    EXPECT_TRUE(Measure(font, text) == Measure(reference, text)) << "size " << ask.size;
  }
  EXPECT_EQ(cache.OpenCount(), 1 + FontCache::kInstancesPerFace) << "the spares served the three sizes";
  EXPECT_EQ(cache.ResizeCount(), 0u);
  EXPECT_TRUE(cache.Provides(face, U'밤'));
  EXPECT_EQ(cache.OpenCount(), 1 + FontCache::kInstancesPerFace);
  // A face with its instances open gets none ahead; a batch may be dropped untaken.
  cache.OpenAhead({face}, FontCache::kInstancesPerFace);
  EXPECT_FALSE(cache.OpeningAhead());
  FontCache dropped;
  dropped.OpenAhead({dropped.Intern(located.Value().face)}, 2);
  dropped.Clear();
  EXPECT_EQ(dropped.OpenCount(), 0u);
  dropped.OpenAhead({dropped.Intern(located.Value().face)}, 2);  // and the cache goes with it untaken
}

TEST(FontCache, TheInstanceOpenedForCoverageServesTheFaceFirstSize) {
  auto located = engine::text::LocateFont("Noto Sans CJK KR");
  if (!located) GTEST_SKIP() << "no CJK font: " << located.ErrorMessage();
  FontCache cache;
  const auto face = cache.Intern(located.Value().face);
  EXPECT_TRUE(cache.Provides(face, U'밤'));
  EXPECT_EQ(cache.OpenCount(), 1u);
  TTF_Font* font = cache.Get(face, 30);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(cache.OpenCount(), 1u);
  FontCache fresh;
  TTF_Font* reference = fresh.Get(fresh.Intern(located.Value().face), 30);
  ASSERT_NE(reference, nullptr);
  EXPECT_TRUE(Measure(font, "밤 OK") == Measure(reference, "밤 OK"));
}

}  // namespace
