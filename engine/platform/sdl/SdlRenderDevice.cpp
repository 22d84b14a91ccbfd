#include "engine/platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::sdl {

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    Log::Error("cannot create a renderer: ", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr));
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
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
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

TextureId SdlRenderDevice::CreateTexture(int width, int height, const void* rgbaPixels) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Error("cannot create a ", width, "x", height, " texture: ", SDL_GetError());
    return kNoTexture;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Pictures drawn larger or smaller than their pixels are filtered, not sampled nearest; a
  // texture drawn one to one on whole pixels (text) comes out exactly as it was rasterised.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (rgbaPixels) SDL_UpdateTexture(texture, nullptr, rgbaPixels, width * 4);
  const TextureId id = nextTexture_++;
  textures_.emplace(id, texture);
  return id;
}

void SdlRenderDevice::UpdateTexture(TextureId texture, const void* rgbaPixels) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || !rgbaPixels) return;
  int w = 0, h = 0;
  SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
  SDL_UpdateTexture(it->second, nullptr, rgbaPixels, w * 4);
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

bool SdlRenderDevice::TextureSize(TextureId texture, int* width, int* height) const {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  return SDL_QueryTexture(it->second, nullptr, nullptr, width, height) == 0;
}

void SdlRenderDevice::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::FillRect(const RectF& rect, Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderDevice::DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                                  float rotationDegrees) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_SetTextureColorMod(it->second, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(it->second, tint.a);
  const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                     static_cast<int>(source.height)};
  const SDL_FRect dst{destination.x, destination.y, destination.width, destination.height};
  const bool whole = source.width <= 0 || source.height <= 0;
  SDL_RenderCopyExF(renderer_, it->second, whole ? nullptr : &src, &dst, rotationDegrees, nullptr, SDL_FLIP_NONE);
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

void SdlRenderDevice::Present() {
  if (surface_) {
    SDL_RenderFlush(renderer_);  // the surface now holds the frame
    return;
  }
  SDL_RenderPresent(renderer_);
}

Status SdlRenderDevice::SavePNG(const std::string& path) {
  // Only an offscreen device keeps its frame; a window's back buffer is gone after Present.
  if (!surface_) return Error{"only an offscreen renderer can save its frame as " + path};
  if (IMG_SavePNG(surface_, path.c_str()) != 0) return Error{"cannot save " + path + ": " + IMG_GetError()};
  return {};
}

}  // namespace engine::sdl
