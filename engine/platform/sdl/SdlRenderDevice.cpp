#include "engine/platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window) {
  // The software renderer draws into the window's surface. By default SDL shows that surface
  // through a GL texture, which on a machine without a GPU is Mesa's software GL: a third of a
  // core and 90 MB more for nothing. Straight to the window instead (X11 shared memory).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    Log::Error("cannot create a renderer: ", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) Log::Info("drawing with SDL's ", info.name, " renderer");
  auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr));
  device->SetTextureBudget(kWindowTextureBudgetBytes);
  return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("cannot create an offscreen surface: ", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error("cannot create a software renderer: ", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // SDL's software renderer draws straight into the window's (or the picture's) surface, which
  // keeps its pixels from one frame to the next; a hardware renderer's back buffer does not.
  SDL_RendererInfo info{};
  keepsFrame_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  scalesAhead_ = keepsFrame_ && !surface_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SdlRenderDevice::~SdlRenderDevice() {
  ForgetAllScaled();
  for (auto& [id, entry] : textures_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderDevice::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

SDL_Texture* SdlRenderDevice::MakeSdlTexture(int width, int height, const void* rgbaPixels) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Error("cannot create a ", width, "x", height, " texture: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Pictures drawn larger or smaller than their pixels are filtered, not sampled nearest; a
  // texture drawn one to one on whole pixels (text) comes out exactly as it was rasterised.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (rgbaPixels) SDL_UpdateTexture(texture, nullptr, rgbaPixels, width * 4);
  return texture;
}

namespace {

// Draws a texture tinted into `at` (one to one, or scaled by SDL), copied or blended.
void CopyTinted(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& at, Color tint,
                SDL_BlendMode blend) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_RenderCopy(renderer, texture, source, &at);
}

}  // namespace

TextureId SdlRenderDevice::Keep(TextureEntry entry) {
  if (!entry.texture && !entry.reload) return kNoTexture;
  entry.drawnFrame = wholeFrame_;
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
  entry.texture = MakeSdlTexture(width, height, rgbaPixels);
  entry.width = width;
  entry.height = height;
  entry.opaque = OpaqueTiles(static_cast<const uint8_t*>(rgbaPixels), width, height);
  return Keep(std::move(entry));
}

TextureId SdlRenderDevice::CreateReloadableTexture(int width, int height, const void* rgbaPixels,
                                                   TextureReload reload) {
  // Without pixels the texture is made when it is first drawn.
  SDL_Texture* texture = rgbaPixels ? MakeSdlTexture(width, height, rgbaPixels) : nullptr;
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
  entry.texture = MakeSdlTexture(pixels.width, pixels.height, pixels.rgba.data());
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
  SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
  memory_.resident -= entry.Bytes();
  if (entry.reload) memory_.reloadable -= entry.Bytes();
  entry.shownWidth = entry.shownHeight = 0;
}

void SdlRenderDevice::TrimToBudget() {
  // Scaled copies this frame did not draw go first: they are made again from the picture alone.
  if (scaledBytes_ > kScaledKeepBytes) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
      if (it->second.drawnFrame == wholeFrame_) {
        ++it;
        continue;
      }
      scaledBytes_ -= it->second.bytes;
      SDL_DestroyTexture(it->second.texture);
      it = scaled_.erase(it);
    }
  }
  if (budget_ == 0 || memory_.reloadable <= budget_) return;
  std::vector<std::pair<uint64_t, TextureId>> offScreen;
  for (const auto& [id, entry] : textures_) {
    if (entry.texture && entry.reload && entry.drawnFrame < wholeFrame_) offScreen.emplace_back(entry.drawnFrame, id);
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
    entry.texture = MakeSdlTexture(entry.width, entry.height, rgbaPixels);
    if (!entry.texture) return;
    memory_.resident += entry.Bytes();
    if (entry.reload) memory_.reloadable += entry.Bytes();
    return;
  }
  SDL_UpdateTexture(entry.texture, nullptr, rgbaPixels, entry.width * 4);
}

SDL_Texture* SdlRenderDevice::Scaled(TextureId id, const TextureEntry& entry, const SDL_Rect* source, int width,
                                     int height) {
  SDL_Texture* const texture = entry.texture;
  const SDL_Rect whole{0, 0, entry.width, entry.height};
  const SDL_Rect& s = source ? *source : whole;
  if (s.w == width && s.h == height) return texture;
  const ScaledKey key{id, s.x, s.y, s.w, s.h, width, height};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.drawnFrame = wholeFrame_;
    return it->second.texture;
  }
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (bytes > kScaledBudgetBytes / 4) return texture;
  if (scaledBytes_ + bytes > kScaledBudgetBytes) ForgetAllScaled();
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return texture;
  // The picture's own pixels, scaled once: no tint and no blending on the way.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, made);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(renderer_, texture, &s, nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  scaled_.emplace(key, ScaledCopy{made, bytes, wholeFrame_, wholeFrame_});
  scaledBytes_ += bytes;
  return made;
}

void SdlRenderDevice::ForgetScaled(TextureId id) {
  for (auto it = scaled_.lower_bound(ScaledKey{id, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
       it != scaled_.end() && std::get<0>(it->first) == id;) {
    scaledBytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    it = scaled_.erase(it);
  }
}

void SdlRenderDevice::ForgetAllScaled() {
  for (auto& [key, copy] : scaled_) SDL_DestroyTexture(copy.texture);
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
    const bool steady = copy.drawnFrame == wholeFrame_ && copy.madeFrame + kSteadyFrames <= wholeFrame_ &&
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

void SdlRenderDevice::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::FillRect(const RectF& rect, Color color) {
  CountDrawCall();
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  // An opaque colour covers what is below: the software renderer fills it about five times
  // faster than it blends one (the same pixels).
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &r);
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                                  float rotationDegrees) {
  auto found = textures_.find(texture);
  if (found == textures_.end()) return;
  TextureEntry& entry = found->second;
  const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                     static_cast<int>(source.height)};
  const SDL_FRect dst{destination.x, destination.y, destination.width, destination.height};
  const bool whole = source.width <= 0 || source.height <= 0 ||
                     (src.x == 0 && src.y == 0 && src.w == entry.width && src.h == entry.height);
  // Unturned pictures take the plain copy: the software renderer draws a turned one through a
  // temporary picture of the whole destination, clipped or not. Whole pixels, so a scaled copy
  // is drawn one to one; the size is rounded apart from the position, so a picture that moves
  // keeps its size (and its copy).
  const bool scaledAhead = rotationDegrees == 0 && scalesAhead_;
  const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                    static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
  if (scaledAhead && (at.w <= 0 || at.h <= 0)) return;
  // The opaque parts of pictures drawn at full alpha are copied, not blended: the same pixels,
  // two to five times faster on the software renderer. Asked once the pixels are there (a
  // picture's tiles are known from its first decoding).
  auto blend = [&] {
    const bool opaque = tint.a == 255 && (whole ? entry.opaque.Whole() : entry.opaque.Covers(src.x, src.y, src.w, src.h));
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  };
  if (entry.texture && entry.shownWidth) {
    if (scaledAhead && whole && at.w == entry.shownWidth && at.h == entry.shownHeight) {
      entry.drawnFrame = wholeFrame_;
      CountDrawCall();
      CopyTinted(renderer_, entry.texture, nullptr, at, tint, blend());
      return;
    }
    // Drawn otherwise than its kept copy: its own pixels are made again and kept from now on.
    FreeNative(entry);
    entry.keepsPixels = true;
  }
  if (!entry.texture && !Reload(entry)) return;
  entry.drawnFrame = wholeFrame_;
  SDL_Texture* const native = entry.texture;
  CountDrawCall();
  if (scaledAhead) {
    SDL_Texture* scaled = Scaled(texture, entry, whole ? nullptr : &src, at.w, at.h);
    if (scaled == native) entry.drawnAsIs = wholeFrame_;
    CopyTinted(renderer_, scaled, scaled == native && !whole ? &src : nullptr, at, tint, blend());
    return;
  }
  entry.drawnAsIs = wholeFrame_;
  SDL_SetTextureColorMod(native, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(native, tint.a);
  if (rotationDegrees == 0) {
    SDL_SetTextureBlendMode(native, blend());
    SDL_RenderCopyF(renderer_, native, whole ? nullptr : &src, &dst);
  } else {
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);  // the turned corners are transparent
    SDL_RenderCopyExF(renderer_, native, whole ? nullptr : &src, &dst, rotationDegrees, nullptr, SDL_FLIP_NONE);
  }
}

void SdlRenderDevice::SetClip(const RectF* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->width),
                   static_cast<int>(clip->height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Show() {
  if (surface_) {
    SDL_RenderFlush(renderer_);  // the surface now holds the frame
  } else {
    SDL_RenderPresent(renderer_);
  }
}

void SdlRenderDevice::Present() {
  Show();
  // A whole frame drew everything on screen: what it did not draw is off screen.
  KeepOnlyScaledCopies();
  TrimToBudget();
  ++wholeFrame_;
}

void SdlRenderDevice::PresentArea(const RectF& area) {
  SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
  if (!keepsFrame_ || !window) {
    Show();  // a part of a frame: the textures it did not draw may still be on screen
    return;
  }
  // Only the redrawn rows and columns go to the screen, inside the window: X refuses a rectangle
  // that reaches past the window's picture (a node at the edge asks for a pixel around it).
  SDL_RenderFlush(renderer_);
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  const int x1 = std::min(OutputWidth(), static_cast<int>(std::ceil(area.x + area.width)));
  const int y1 = std::min(OutputHeight(), static_cast<int>(std::ceil(area.y + area.height)));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  if (SDL_UpdateWindowSurfaceRects(window, &r, 1) != 0) SDL_RenderPresent(renderer_);
}

Status SdlRenderDevice::SavePNG(const std::string& path) {
  // Only an offscreen device keeps its frame; a window's back buffer is gone after Present.
  if (!surface_) return Error{"only an offscreen renderer can save its frame as " + path};
  if (IMG_SavePNG(surface_, path.c_str()) != 0) return Error{"cannot save " + path + ": " + IMG_GetError()};
  return {};
}

}  // namespace engine::sdl
