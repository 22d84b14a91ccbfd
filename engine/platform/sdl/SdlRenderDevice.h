#pragma once
// RenderDevice over SDL: ids, the texture budget, reloads and scaled copies, drawn through a
// DrawBackend: SDL's GPU renderer for a window with a GPU, pixman into the window's surface
// without one, SDL's software renderer on an offscreen surface (headless pictures; needs no
// video driver at all).
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <tuple>
#include <vector>
#include <unordered_map>

#include "engine/platform/OpaqueTiles.h"
#include "engine/platform/RenderDevice.h"
#include "engine/platform/sdl/DrawBackend.h"

struct SDL_Window;

namespace engine::sdl {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Draws into the window; tries a hardware renderer first, then pixman, then SDL's software
  // renderer. Its reloadable
  // textures (pictures, texts) are kept within kWindowTextureBudgetBytes.
  static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window);
  static constexpr size_t kWindowTextureBudgetBytes = 32u << 20;
  // Draws into a picture of the given size with SDL's software renderer.
  static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height);
  // The same with pixman, as a window without a GPU draws (tests compare the two).
  static std::unique_ptr<SdlRenderDevice> OffscreenPixman(int width, int height);
  ~SdlRenderDevice() override;

  int OutputWidth() const override;
  int OutputHeight() const override;
  TextureId CreateTexture(int width, int height, const void* rgbaPixels) override;
  void UpdateTexture(TextureId texture, const void* rgbaPixels) override;
  void DestroyTexture(TextureId texture) override;
  bool TextureSize(TextureId texture, int* width, int* height) const override;
  TextureId CreateReloadableTexture(int width, int height, const void* rgbaPixels, TextureReload reload) override;
  void SetTextureBudget(size_t bytes) override { budget_ = bytes; }
  TextureMemory TextureBytes() const override;
  void Clear(Color color) override;
  void FillRect(const RectF& rect, Color color) override;
  void DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                   float rotationDegrees) override;
  void SetClip(const RectF* clip) override;
  void Present() override;
  bool KeepsFrame() const override { return backend_->KeepsFrame(); }
  void PresentArea(const RectF& area) override;
  Status SavePNG(const std::string& path) override;

  // What has been drawn so far, as 8-bit RGBA rows (the window's too).
  std::vector<uint8_t> ReadPixels() { return backend_->ReadPixels(); }

 private:
  explicit SdlRenderDevice(std::unique_ptr<DrawBackend> backend);

  struct TextureEntry {
    NativeTexture* texture = nullptr;  // null while freed to stay within the budget
    int width = 0;                   // the picture's size
    int height = 0;
    // Non-zero: `texture` is the whole picture scaled to this size, the picture's own pixels
    // freed (SDL's software renderer on a window; see KeepOnlyScaledCopies).
    int shownWidth = 0;
    int shownHeight = 0;
    TextureReload reload;            // empty: kept until destroyed
    uint64_t drawnFrame = 0;         // the frame it was last drawn in (or before)
    uint64_t drawnAsIs = 0;          // the last frame that drew it other than through a scaled copy
    bool reloadFailed = false;       // not tried again until the texture is updated
    bool keepsPixels = false;        // was drawn at another size after its pixels were freed
    OpaqueTiles opaque;              // of its current pixels: opaque parts are copied, not blended
    size_t Bytes() const {
      const int w = shownWidth ? shownWidth : width, h = shownWidth ? shownHeight : height;
      return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    }
  };
  TextureId Keep(TextureEntry entry);
  // Makes a freed texture again from its reload; false when it cannot be had.
  bool Reload(TextureEntry& entry);
  void Free(TextureId id, TextureEntry& entry);
  // Frees the texture of an entry (not its scaled copies); the entry stays.
  void FreeNative(TextureEntry& entry);
  // After a frame: frees the least recently drawn reloadable textures that this frame did not
  // draw until the reloadable ones fit the budget.
  void TrimToBudget();
  // Ends a frame, whole or partial: trims to the budget, keeps only the steady scaled copies.
  void EndFrame();
  // The software renderer scales a picture on every draw, through a temporary copy of the whole
  // destination even when only a sliver of it is inside the clip. In a window it keeps each
  // picture scaled to the size it is drawn at instead (up to kScaledBudgetBytes, then it starts
  // over), so a frame copies pixels one to one.
  static constexpr size_t kScaledBudgetBytes = 48u << 20;
  // Past this, the copies a frame did not draw are dropped as it ends.
  static constexpr size_t kScaledKeepBytes = 8u << 20;
  // A reloadable picture drawn whole at one size, through its copy only, for this many
  // frames keeps just that copy: its own pixels (a 1080x1920 source is four times the pixels of
  // what a 540x960 window shows) are freed, and made again from the reload if it is ever drawn
  // otherwise, after which it keeps them. The wait lets a picture's entrance (a scale) pass.
  static constexpr uint64_t kSteadyFrames = 20;
  using ScaledKey = std::tuple<TextureId, int, int, int, int, int, int>;  // id, source rect, size
  struct ScaledCopy {
    NativeTexture* texture = nullptr;
    size_t bytes = 0;
    uint64_t madeFrame = 0;   // the frame it was made in
    uint64_t drawnFrame = 0;  // the frame it was last drawn in
  };
  NativeTexture* Scaled(TextureId id, const TextureEntry& entry, const PixelRect* source, int width, int height);
  // True when this part of the picture was drawn in the last frame, but only at other
  // sizes: it is growing or shrinking, and a copy made at this size would be drawn once and
  // dropped, so it is drawn scaled as it is. (A part drawn at several sizes in each frame, the
  // middle of every bubble, keeps a copy for each size it keeps.) Remembers the draw.
  bool Resizing(const ScaledKey& key);
  void ForgetScaled(TextureId id);
  void ForgetAllScaled();
  // After a frame: the pictures that qualify keep only their scaled copy (kSteadyFrames).
  void KeepOnlyScaledCopies();

  std::unique_ptr<DrawBackend> backend_;
  std::unordered_map<TextureId, TextureEntry> textures_;
  TextureId nextTexture_ = 1;
  size_t budget_ = 0;
  // Counts frames presented, whole or partial (the canvas draws everything on screen in either,
  // clipped away outside a partial frame's area); the one being drawn.
  uint64_t frame_ = 1;
  TextureMemory memory_;
  bool scalesAhead_ = false;  // software drawing into a window
  std::map<ScaledKey, ScaledCopy> scaled_;
  using PartKey = std::tuple<TextureId, int, int, int, int>;  // id, source rect
  // Of the parts drawn stretched: their one colour, when they have one (DrawBackend::UniformColor).
  std::map<PartKey, std::optional<Color>> uniform_;
  const std::optional<Color>& UniformColor(TextureId id, const TextureEntry& entry, const PixelRect& source);
  // The parts drawn scaled, and at which sizes, in this frame and in the last one.
  std::set<ScaledKey> sizesNow_, sizesLast_;
  std::set<PartKey> partsNow_, partsLast_;
  size_t scaledBytes_ = 0;
};

}  // namespace engine::sdl
