// Pictures decoded ahead of their first drawing: taken once, with the pixels a plain load gives;
// decoded once however often they are asked for; bounded; taken by a texture's first drawing.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>

#include "ResourceTestFolder.h"
#include "engine/resource/ImageFile.h"
#include "engine/resource/PicturePrefetch.h"
#include "engine/resource/TextureCache.h"

namespace {

using engine::ImagePixels;
using engine::PicturePrefetcher;
using engine::Result;

// A decoder that makes a 1 x 1 picture whose red value is the path's length, counts its calls
// per path, and, while closed, holds every decoding until it is opened.
class GatedDecoder {
 public:
  PicturePrefetcher::Decoder Function() {
    return [this](const std::string& path) -> Result<ImagePixels> {
      std::unique_lock lock(mutex_);
      ++calls_[path];
      ++started_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
      return ImagePixels{1, 1, {static_cast<uint8_t>(path.size()), 0, 0, 255}};
    };
  }
  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void WaitForStarted(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= n; });
  }
  int Calls(const std::string& path) {
    std::lock_guard lock(mutex_);
    return calls_[path];
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
  int started_ = 0;
  std::map<std::string, int> calls_;
};

TEST(PicturePrefetchTest, APrefetchedPictureIsTakenOnceWithThePixelsOfAPlainLoad) {
  velm_test::ResourceTestFolder folder;
  folder.Png("Atlas/Images/title.png", 64, 32, 0x336699c0);
  const std::string path = folder.Path("Atlas/Images/title.png");
  auto loaded = engine::ImageFile::Load(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(loaded.Value().rgba[0], 0x33);  // RGBA order, alpha kept
  EXPECT_EQ(loaded.Value().rgba[3], 0xc0);

  // Asked for under another spelling of the same path.
  PicturePrefetcher prefetcher;
  prefetcher.Prefetch(folder.Path("Atlas/./Images//title.png"));
  EXPECT_FALSE(prefetcher.Take(folder.Path("Atlas/Images/other.png")).has_value());
  auto taken = prefetcher.Take(path);
  ASSERT_TRUE(taken.has_value());
  ASSERT_TRUE(taken->Ok()) << taken->ErrorMessage();
  EXPECT_EQ(taken->Value().width, 64);
  EXPECT_EQ(taken->Value().height, 32);
  EXPECT_EQ(taken->Value().rgba, loaded.Value().rgba);
  EXPECT_FALSE(prefetcher.Take(path).has_value()) << "taken twice";
}

TEST(PicturePrefetchTest, AFileThatCannotBeDecodedGivesItsErrorWhenTaken) {
  velm_test::ResourceTestFolder folder;
  folder.File("broken.png", "not a picture");
  const std::string path = folder.Path("broken.png");
  PicturePrefetcher prefetcher;
  prefetcher.Prefetch(path);
  auto taken = prefetcher.Take(path);
  ASSERT_TRUE(taken.has_value());
  ASSERT_FALSE(taken->Ok());
  EXPECT_NE(taken->ErrorMessage().find("broken.png"), std::string::npos) << taken->ErrorMessage();
}

TEST(PicturePrefetchTest, ATakeDuringTheDecodingWaitsForItAndNothingIsDecodedTwice) {
  GatedDecoder decoder;
  decoder.Close();
  PicturePrefetcher prefetcher(4, decoder.Function());
  prefetcher.Prefetch("a.png");
  decoder.WaitForStarted(1);
  prefetcher.Prefetch("a.png");
  prefetcher.Prefetch("./a.png");
  auto taking = std::async(std::launch::async, [&] { return prefetcher.Take("a.png"); });
  decoder.Open();
  auto taken = taking.get();
  ASSERT_TRUE(taken.has_value());
  ASSERT_TRUE(taken->Ok());
  EXPECT_EQ(taken->Value().rgba[0], 5);
  EXPECT_EQ(decoder.Calls("a.png"), 1);
  EXPECT_EQ(prefetcher.GetCounts().decodes, 1u);
  EXPECT_EQ(prefetcher.GetCounts().held, 0u);
}

TEST(PicturePrefetchTest, PicturesNeverTakenAreDroppedOldestFirstPastTheCap) {
  GatedDecoder decoder;
  decoder.Close();  // the worker holds the first picture; the others wait in the queue
  PicturePrefetcher prefetcher(2, decoder.Function());
  prefetcher.Prefetch("a.png");
  decoder.WaitForStarted(1);
  prefetcher.Prefetch("bb.png");
  prefetcher.Prefetch("ccc.png");  // drops a.png while it decodes
  prefetcher.Prefetch("dddd.png");  // drops bb.png from the queue
  EXPECT_EQ(prefetcher.GetCounts().held, 2u);
  EXPECT_EQ(prefetcher.GetCounts().dropped, 2u);
  decoder.Open();
  EXPECT_FALSE(prefetcher.Take("a.png").has_value());
  EXPECT_FALSE(prefetcher.Take("bb.png").has_value());
  for (const std::string path : {"ccc.png", "dddd.png"}) {
    auto taken = prefetcher.Take(path);
    ASSERT_TRUE(taken.has_value() && taken->Ok()) << path;
    EXPECT_EQ(size_t{taken->Value().rgba[0]}, path.size());
  }
  EXPECT_EQ(decoder.Calls("bb.png"), 0) << "dropped before its decoding";
  EXPECT_EQ(prefetcher.GetCounts().held, 0u);

  // A forgotten picture is not handed over either.
  prefetcher.Prefetch("e.png");
  prefetcher.Forget("e.png");
  EXPECT_FALSE(prefetcher.Take("e.png").has_value());
}

// A device that makes a texture without pixels from its reload when it is first drawn, as the
// window's renderer does.
class LazyDevice final : public engine::RenderDevice {
 public:
  int OutputWidth() const override { return 540; }
  int OutputHeight() const override { return 960; }
  engine::TextureId CreateTexture(int, int, const void*) override { return ++next_; }
  engine::TextureId CreateReloadableTexture(int, int, const void*, engine::TextureReload reload) override {
    reloads_[++next_] = std::move(reload);
    return next_;
  }
  void UpdateTexture(engine::TextureId, const void*) override {}
  void DestroyTexture(engine::TextureId id) override { reloads_.erase(id); }
  bool TextureSize(engine::TextureId, int*, int*) const override { return false; }
  void Clear(engine::Color) override {}
  void FillRect(const engine::RectF&, engine::Color) override {}
  void DrawTexture(engine::TextureId id, const engine::RectF&, const engine::RectF&, engine::Color, float) override {
    auto it = reloads_.find(id);
    if (it == reloads_.end() || pixels_.contains(id)) return;
    engine::TexturePixels made;
    if (it->second(made)) pixels_[id] = std::move(made);
  }
  void SetClip(const engine::RectF*) override {}
  void Present() override {}
  engine::Status SavePNG(const std::string&) override { return {}; }
  const engine::TexturePixels* Pixels(engine::TextureId id) const {
    auto it = pixels_.find(id);
    return it == pixels_.end() ? nullptr : &it->second;
  }

 private:
  engine::TextureId next_ = 0;
  std::map<engine::TextureId, engine::TextureReload> reloads_;
  std::map<engine::TextureId, engine::TexturePixels> pixels_;
};

TEST(PicturePrefetchTest, ATexturesFirstDrawingTakesThePrefetchedPixels) {
  velm_test::ResourceTestFolder folder;
  folder.Png("bg.png", 8, 4, 0x10203040);
  const std::string path = folder.Path("bg.png");
  std::atomic<int> decodes = 0;
  PicturePrefetcher prefetcher(4, [&](const std::string& file) {
    ++decodes;
    return engine::ImageFile::Load(file);
  });
  LazyDevice device;
  engine::TextureCache textures(&device, &prefetcher);
  textures.Prefetch(path);  // before the picture has a texture
  auto texture = textures.Acquire(path);
  ASSERT_TRUE(texture.Ok()) << texture.ErrorMessage();
  device.DrawTexture(texture.Value().texture, {}, {}, {}, 0);
  const engine::TexturePixels* drawn = device.Pixels(texture.Value().texture);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->width, 8);
  EXPECT_EQ(drawn->rgba[0], 0x10);
  EXPECT_EQ(decodes, 1) << "the drawing decoded the file again";
  EXPECT_EQ(prefetcher.GetCounts().held, 0u);

  // A picture the device holds already is not decoded again; without a device nothing is.
  textures.Prefetch(path);
  engine::TextureCache headless(nullptr, &prefetcher);
  headless.Prefetch(path);
  EXPECT_EQ(prefetcher.GetCounts().held, 0u);
  EXPECT_EQ(decodes, 1);
}

}  // namespace
