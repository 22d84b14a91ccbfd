#include "engine/platform/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/sdl/PixmanBackend.h"
#include "engine/platform/sdl/SdlRendererBackend.h"

namespace engine::sdl {

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window) {
  // Without a GPU, SDL's software renderer would show its surface through a GL texture, which on
  // such a machine is Mesa's software GL: a third of a core and 90 MB more for nothing. pixman
  // draws straight into the window's surface instead (X11 shared memory), and blends several
  // times faster than SDL's software renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::unique_ptr<DrawBackend> backend = SdlRendererBackend::HardwareForWindow(window);
  if (!backend) backend = PixmanBackend::ForWindow(window);
  if (!backend) backend = SdlRendererBackend::SoftwareForWindow(window);
  if (!backend) return nullptr;
  auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(backend)));
  device->SetTextureBudget(kWindowTextureBudgetBytes);
  return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
  std::unique_ptr<DrawBackend> backend = SdlRendererBackend::Offscreen(width, height);
  if (!backend) return nullptr;
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(backend)));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::OffscreenPixman(int width, int height) {
  std::unique_ptr<DrawBackend> backend = PixmanBackend::Offscreen(width, height);
  if (!backend) return nullptr;
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(backend)));
}

SdlRenderDevice::SdlRenderDevice(std::unique_ptr<DrawBackend> backend)
    : backend_(std::move(backend)), scalesAhead_(backend_->ScalesAhead()) {}

SdlRenderDevice::~SdlRenderDevice() {
  ForgetAllScaled();
  for (auto& [id, entry] : textures_) backend_->Destroy(entry.texture);
}

int SdlRenderDevice::OutputWidth() const { return backend_->OutputWidth(); }

int SdlRenderDevice::OutputHeight() const { return backend_->OutputHeight(); }

TextureId SdlRenderDevice::Keep(TextureEntry entry) {
  if (!entry.texture && !entry.reload) return kNoTexture;
  entry.drawnFrame = frame_;
  if (entry.texture) {
    memory_.resident += entry.Bytes();
    if (entry.reload) memory_.reloadable += entry.Bytes();
  }
  const TextureId id = nextTexture_++;
  textures_.emplace(id, std::move(entry));
  return id;
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, const void* rgbaPixels) {
  TextureEntry entry;
  entry.texture = backend_->Make(width, height, rgbaPixels);
  entry.width = width;
  entry.height = height;
  entry.opaque = OpaqueTiles(static_cast<const uint8_t*>(rgbaPixels), width, height);
  return Keep(std::move(entry));
}

TextureId SdlRenderDevice::CreateReloadableTexture(int width, int height, const void* rgbaPixels,
                                                   TextureReload reload) {
  // Without pixels the texture is made when it is first drawn.
  NativeTexture* texture = rgbaPixels ? backend_->Make(width, height, rgbaPixels) : nullptr;
  if (rgbaPixels && !texture) return kNoTexture;
  TextureEntry entry;
  entry.texture = texture;
  entry.width = width;
  entry.height = height;
  entry.reload = std::move(reload);
  entry.opaque = OpaqueTiles(static_cast<const uint8_t*>(rgbaPixels), width, height);
  return Keep(std::move(entry));
}

TextureMemory SdlRenderDevice::TextureBytes() const {
  TextureMemory memory = memory_;
  memory.derived = scaledBytes_;
  return memory;
}

bool SdlRenderDevice::Reload(TextureEntry& entry) {
  if (!entry.reload || entry.reloadFailed) return false;
  TexturePixels pixels;
  if (!entry.reload(pixels) || pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4) {
    entry.reloadFailed = true;
    return false;
  }
  entry.texture = backend_->Make(pixels.width, pixels.height, pixels.rgba.data());
  if (!entry.texture) return false;
  entry.width = pixels.width;
  entry.height = pixels.height;
  entry.opaque = OpaqueTiles(pixels.rgba.data(), pixels.width, pixels.height);
  memory_.resident += entry.Bytes();
  memory_.reloadable += entry.Bytes();
  ++memory_.reloaded;
  return true;
}

void SdlRenderDevice::Free(TextureId id, TextureEntry& entry) {
  ForgetScaled(id);
  FreeNative(entry);
}

void SdlRenderDevice::FreeNative(TextureEntry& entry) {
  if (!entry.texture) return;
  backend_->Destroy(entry.texture);
  entry.texture = nullptr;
  memory_.resident -= entry.Bytes();
  if (entry.reload) memory_.reloadable -= entry.Bytes();
  entry.shownWidth = entry.shownHeight = 0;
}

void SdlRenderDevice::TrimToBudget() {
  // What this frame drew at which sizes tells only about the next frame.
  sizesLast_.swap(sizesNow_);
  sizesNow_.clear();
  partsLast_.swap(partsNow_);
  partsNow_.clear();
  // Scaled copies this frame did not draw go first: they are made again from the picture alone.
  if (scaledBytes_ > kScaledKeepBytes) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
      if (it->second.drawnFrame == frame_) {
        ++it;
        continue;
      }
      scaledBytes_ -= it->second.bytes;
      backend_->Destroy(it->second.texture);
      it = scaled_.erase(it);
    }
  }
  if (budget_ == 0 || memory_.reloadable <= budget_) return;
  std::vector<std::pair<uint64_t, TextureId>> offScreen;
  for (const auto& [id, entry] : textures_) {
    if (entry.texture && entry.reload && entry.drawnFrame < frame_) offScreen.emplace_back(entry.drawnFrame, id);
  }
  std::sort(offScreen.begin(), offScreen.end());
  for (const auto& [drawn, id] : offScreen) {
    if (memory_.reloadable <= budget_) break;
    Free(id, textures_.at(id));
    ++memory_.freed;
  }
}

void SdlRenderDevice::UpdateTexture(TextureId texture, const void* rgbaPixels) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || !rgbaPixels) return;
  TextureEntry& entry = it->second;
  ForgetScaled(texture);
  entry.reloadFailed = false;
  entry.opaque = OpaqueTiles(static_cast<const uint8_t*>(rgbaPixels), entry.width, entry.height);
  if (entry.shownWidth) FreeNative(entry);  // only a scaled copy was kept: the new pixels replace it
  if (!entry.texture) {
    // Freed while off screen: the new pixels make it again.
    entry.texture = backend_->Make(entry.width, entry.height, rgbaPixels);
    if (!entry.texture) return;
    memory_.resident += entry.Bytes();
    if (entry.reload) memory_.reloadable += entry.Bytes();
    return;
  }
  backend_->Update(entry.texture, entry.width, entry.height, rgbaPixels);
}

NativeTexture* SdlRenderDevice::Scaled(TextureId id, const TextureEntry& entry, const PixelRect* source, int width,
                                      int height) {
  NativeTexture* const texture = entry.texture;
  const PixelRect s = source ? *source : PixelRect{0, 0, entry.width, entry.height};
  const ScaledKey key{id, s.x, s.y, s.width, s.height, width, height};
  const bool resizing = Resizing(key);
  if (s.width == width && s.height == height) return texture;
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.drawnFrame = frame_;
    return it->second.texture;
  }
  if (resizing) return texture;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (bytes > kScaledBudgetBytes / 4) return texture;
  if (scaledBytes_ + bytes > kScaledBudgetBytes) ForgetAllScaled();
  NativeTexture* made = backend_->MakeScaled(texture, s, width, height);
  if (!made) return texture;
  scaled_.emplace(key, ScaledCopy{made, bytes, frame_, frame_});
  scaledBytes_ += bytes;
  return made;
}

const std::optional<Color>& SdlRenderDevice::UniformColor(TextureId id, const TextureEntry& entry,
                                                          const PixelRect& source) {
  const PartKey key{id, source.x, source.y, source.width, source.height};
  auto it = uniform_.find(key);
  if (it == uniform_.end()) it = uniform_.emplace(key, backend_->UniformColor(entry.texture, source)).first;
  return it->second;
}

bool SdlRenderDevice::Resizing(const ScaledKey& key) {
  const auto& [id, x, y, w, h, width, height] = key;
  const PartKey part{id, x, y, w, h};
  const bool resizing = !sizesLast_.contains(key) && partsLast_.contains(part);
  sizesNow_.insert(key);
  partsNow_.insert(part);
  return resizing;
}

void SdlRenderDevice::ForgetScaled(TextureId id) {
  for (auto it = uniform_.lower_bound(PartKey{id, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
       it != uniform_.end() && std::get<0>(it->first) == id;) {
    it = uniform_.erase(it);
  }
  for (auto it = scaled_.lower_bound(ScaledKey{id, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
       it != scaled_.end() && std::get<0>(it->first) == id;) {
    scaledBytes_ -= it->second.bytes;
    backend_->Destroy(it->second.texture);
    it = scaled_.erase(it);
  }
}

void SdlRenderDevice::ForgetAllScaled() {
  for (auto& [key, copy] : scaled_) backend_->Destroy(copy.texture);
  scaled_.clear();
  scaledBytes_ = 0;
}

void SdlRenderDevice::KeepOnlyScaledCopies() {
  if (scaled_.empty()) return;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const TextureId id = std::get<0>(it->first);
    auto next = it;
    while (next != scaled_.end() && std::get<0>(next->first) == id) ++next;
    auto found = textures_.find(id);
    if (found == textures_.end() || std::next(it) != next) {
      it = next;  // a picture shown at more than one size (or part) keeps its pixels
      continue;
    }
    TextureEntry& entry = found->second;
    const auto& [key, copy] = *it;
    const bool wholePicture = std::get<1>(key) == 0 && std::get<2>(key) == 0 && std::get<3>(key) == entry.width &&
                              std::get<4>(key) == entry.height;
    const bool steady = copy.drawnFrame == frame_ && copy.madeFrame + kSteadyFrames <= frame_ &&
                        entry.drawnAsIs < copy.madeFrame;
    if (!wholePicture || !steady || !entry.reload || entry.keepsPixels || !entry.texture || entry.shownWidth) {
      it = next;
      continue;
    }
    FreeNative(entry);
    entry.texture = copy.texture;
    entry.shownWidth = std::get<5>(key);
    entry.shownHeight = std::get<6>(key);
    memory_.resident += entry.Bytes();
    memory_.reloadable += entry.Bytes();
    scaledBytes_ -= copy.bytes;
    it = scaled_.erase(it);
  }
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  Free(texture, it->second);
  textures_.erase(it);
}

bool SdlRenderDevice::TextureSize(TextureId texture, int* width, int* height) const {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  if (width) *width = it->second.width;
  if (height) *height = it->second.height;
  return true;
}

void SdlRenderDevice::Clear(Color color) { backend_->Clear(color); }

void SdlRenderDevice::FillRect(const RectF& rect, Color color) {
  CountDrawCall();
  backend_->Fill(rect, color);
}

void SdlRenderDevice::DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                                  float rotationDegrees) {
  auto found = textures_.find(texture);
  if (found == textures_.end()) return;
  TextureEntry& entry = found->second;
  const PixelRect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                      static_cast<int>(source.height)};
  const bool whole = source.width <= 0 || source.height <= 0 ||
                     (src.x == 0 && src.y == 0 && src.width == entry.width && src.height == entry.height);
  // Unturned pictures take the plain copy: a software renderer would draw a turned one through a
  // temporary picture of the whole destination, clipped or not. Whole pixels, so a scaled copy
  // is drawn one to one; the size is rounded apart from the position, so a picture that moves
  // keeps its size (and its copy).
  const bool scaledAhead = rotationDegrees == 0 && scalesAhead_;
  const PixelRect at{static_cast<int>(std::lround(destination.x)), static_cast<int>(std::lround(destination.y)),
                     static_cast<int>(std::lround(destination.width)),
                     static_cast<int>(std::lround(destination.height))};
  if (scaledAhead && (at.width <= 0 || at.height <= 0)) return;
  // The opaque parts of pictures drawn at full alpha are copied, not blended: the same pixels,
  // two to five times faster in software. Asked once the pixels are there (a picture's tiles are
  // known from its first decoding).
  auto opaque = [&] {
    return tint.a == 255 && (whole ? entry.opaque.Whole() : entry.opaque.Covers(src.x, src.y, src.width, src.height));
  };
  if (entry.texture && entry.shownWidth) {
    if (scaledAhead && whole && at.width == entry.shownWidth && at.height == entry.shownHeight) {
      entry.drawnFrame = frame_;
      CountDrawCall();
      backend_->Draw(entry.texture, nullptr, at, tint, opaque());
      return;
    }
    // Drawn otherwise than its kept copy: its own pixels are made again and kept from now on.
    FreeNative(entry);
    entry.keepsPixels = true;
  }
  if (!entry.texture && !Reload(entry)) return;
  entry.drawnFrame = frame_;
  NativeTexture* const native = entry.texture;
  CountDrawCall();
  // A stretched part of one colour (the middle of a bubble) is a fill: no copy to make or blend.
  const PixelRect part = whole ? PixelRect{0, 0, entry.width, entry.height} : src;
  if (rotationDegrees == 0 && at.width > 0 && at.height > 0 && (part.width != at.width || part.height != at.height)) {
    if (const std::optional<Color>& colour = UniformColor(texture, entry, part)) {
      auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
      const Color tinted{times(colour->r, tint.r), times(colour->g, tint.g), times(colour->b, tint.b),
                         times(colour->a, tint.a)};
      if (tinted.a > 0) {
        backend_->Fill({static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.width),
                        static_cast<float>(at.height)},
                       tinted);
      }
      return;
    }
  }
  if (scaledAhead) {
    NativeTexture* scaled = Scaled(texture, entry, whole ? nullptr : &src, at.width, at.height);
    if (scaled == native) entry.drawnAsIs = frame_;
    backend_->Draw(scaled, scaled == native && !whole ? &src : nullptr, at, tint, opaque());
    return;
  }
  entry.drawnAsIs = frame_;
  backend_->DrawTurned(native, whole ? nullptr : &src, destination, tint, opaque(), rotationDegrees);
}

void SdlRenderDevice::SetClip(const RectF* clip) {
  if (!clip) {
    backend_->SetClip(nullptr);
    return;
  }
  // Edges to whole pixels, each on its own: a clip cut from a larger one (a mask inside a
  // partial frame's area) keeps the edges it shares with it, so it covers the same pixels there.
  const int x0 = static_cast<int>(std::lround(clip->x)), y0 = static_cast<int>(std::lround(clip->y));
  const int x1 = static_cast<int>(std::lround(clip->x + clip->width));
  const int y1 = static_cast<int>(std::lround(clip->y + clip->height));
  const PixelRect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  backend_->SetClip(&r);
}

void SdlRenderDevice::Present() {
  backend_->Show();
  EndFrame();
}

void SdlRenderDevice::EndFrame() {
  // A frame drew (if only clipped away) everything on screen: what it did not draw is off screen.
  KeepOnlyScaledCopies();
  TrimToBudget();
  ++frame_;
}

void SdlRenderDevice::PresentArea(const RectF& area) {
  // Only the redrawn rows and columns go to the screen, inside the window: X refuses a rectangle
  // that reaches past the window's picture (a node at the edge asks for a pixel around it).
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  const int x1 = std::min(OutputWidth(), static_cast<int>(std::ceil(area.x + area.width)));
  const int y1 = std::min(OutputHeight(), static_cast<int>(std::ceil(area.y + area.height)));
  if (x1 <= x0 || y1 <= y0) {
    if (!backend_->KeepsFrame()) backend_->Show();
  } else if (!backend_->ShowArea({x0, y0, x1 - x0, y1 - y0})) {
    backend_->Show();
  }
  EndFrame();
}

Status SdlRenderDevice::SavePNG(const std::string& path) { return backend_->SavePNG(path); }

}  // namespace engine::sdl
