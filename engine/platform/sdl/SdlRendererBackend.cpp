#include "engine/platform/sdl/SdlRendererBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// This backend's textures are SDL's own.
SDL_Texture* Sdl(NativeTexture* texture) { return reinterpret_cast<SDL_Texture*>(texture); }
NativeTexture* Native(SDL_Texture* texture) { return reinterpret_cast<NativeTexture*>(texture); }

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// Draws a texture tinted into `at` (one to one, or scaled by SDL), copied or blended.
void CopyTinted(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& at, Color tint,
                SDL_BlendMode blend) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_RenderCopy(renderer, texture, source, &at);
}

// True when the renderer's OpenGL is a rasteriser on the CPU (Mesa's llvmpipe, softpipe or
// swrast): SDL calls it accelerated, but without a GPU pixman draws the window far cheaper.
bool OnSoftwareGl(const SDL_RendererInfo& info) {
  if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (SDL_strstr(name, software)) {
      Log::Info("the window's OpenGL is ", name, ", a rasteriser on the CPU: not used");
      return true;
    }
  }
  return false;
}

SDL_Renderer* LoggedRenderer(SDL_Window* window, Uint32 flags) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) Log::Info("drawing with SDL's ", info.name, " renderer");
  return renderer;
}

}  // namespace

std::unique_ptr<SdlRendererBackend> SdlRendererBackend::HardwareForWindow(SDL_Window* window) {
  // Asked for software drawing: no renderer is made only to be dropped.
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcasecmp(driver, "software") == 0) {
    return nullptr;
  }
  // A renderer SDL calls accelerated may still be software underneath (Mesa's software GL on a
  // machine without a GPU); it is taken only when neither SDL nor its OpenGL says so.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
      SDL_strcmp(info.name, "software") == 0 || OnSoftwareGl(info)) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  Log::Info("drawing with SDL's ", info.name, " renderer");
  return std::unique_ptr<SdlRendererBackend>(new SdlRendererBackend(renderer, nullptr));
}

std::unique_ptr<SdlRendererBackend> SdlRendererBackend::SoftwareForWindow(SDL_Window* window) {
  SDL_Renderer* renderer = LoggedRenderer(window, SDL_RENDERER_SOFTWARE);
  if (!renderer) renderer = LoggedRenderer(window, 0);
  if (!renderer) {
    Log::Error("cannot create a renderer: ", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRendererBackend>(new SdlRendererBackend(renderer, nullptr));
}

std::unique_ptr<SdlRendererBackend> SdlRendererBackend::Offscreen(int width, int height) {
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
  return std::unique_ptr<SdlRendererBackend>(new SdlRendererBackend(renderer, surface));
}

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // SDL's software renderer draws straight into the window's (or the picture's) surface, which
  // keeps its pixels from one frame to the next; a hardware renderer's back buffer does not.
  SDL_RendererInfo info{};
  keepsFrame_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  scalesAhead_ = keepsFrame_ && !surface_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SdlRendererBackend::~SdlRendererBackend() {
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRendererBackend::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRendererBackend::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

NativeTexture* SdlRendererBackend::Make(int width, int height, const void* rgbaPixels) {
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
  return Native(texture);
}

void SdlRendererBackend::Update(NativeTexture* texture, int width, int height, const void* rgbaPixels) {
  (void)height;
  SDL_UpdateTexture(Sdl(texture), nullptr, rgbaPixels, width * 4);
}

void SdlRendererBackend::Destroy(NativeTexture* texture) {
  if (texture) SDL_DestroyTexture(Sdl(texture));
}

NativeTexture* SdlRendererBackend::MakeScaled(NativeTexture* from, const PixelRect& source, int width, int height) {
  SDL_Texture* texture = Sdl(from);
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return nullptr;
  // The picture's own pixels, scaled once: no tint and no blending on the way.
  const SDL_Rect s = ToSdl(source);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, made);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(renderer_, texture, &s, nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return Native(made);
}

void SdlRendererBackend::Draw(NativeTexture* texture, const PixelRect* source, const PixelRect& at, Color tint,
                              bool opaque) {
  const SDL_Rect s = source ? ToSdl(*source) : SDL_Rect{};
  CopyTinted(renderer_, Sdl(texture), source ? &s : nullptr, ToSdl(at), tint,
             opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRendererBackend::DrawTurned(NativeTexture* native, const PixelRect* source, const RectF& at, Color tint,
                                    bool opaque, float degrees) {
  SDL_Texture* texture = Sdl(native);
  const SDL_Rect s = source ? ToSdl(*source) : SDL_Rect{};
  const SDL_FRect dst{at.x, at.y, at.width, at.height};
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  if (degrees == 0) {
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, texture, source ? &s : nullptr, &dst);
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // the turned corners are transparent
    SDL_RenderCopyExF(renderer_, texture, source ? &s : nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
  }
}

void SdlRendererBackend::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRendererBackend::Fill(const RectF& rect, Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  // An opaque colour covers what is below: the software renderer fills it about five times
  // faster than it blends one (the same pixels).
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &r);
  if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererBackend::SetClip(const PixelRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r = ToSdl(*clip);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRendererBackend::Show() {
  if (surface_) {
    SDL_RenderFlush(renderer_);  // the surface now holds the frame
  } else {
    SDL_RenderPresent(renderer_);
  }
}

bool SdlRendererBackend::ShowArea(const PixelRect& area) {
  SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
  if (!keepsFrame_ || !window) return false;
  SDL_RenderFlush(renderer_);
  const SDL_Rect r = ToSdl(area);
  if (SDL_UpdateWindowSurfaceRects(window, &r, 1) != 0) SDL_RenderPresent(renderer_);
  return true;
}

std::vector<uint8_t> SdlRendererBackend::ReadPixels() {
  const int width = OutputWidth(), height = OutputHeight();
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) pixels.clear();
  return pixels;
}

Status SdlRendererBackend::SavePNG(const std::string& path) {
  // Only an offscreen device keeps its frame; a window's back buffer is gone after Present.
  if (!surface_) return Error{"only an offscreen renderer can save its frame as " + path};
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) return Error{"cannot save " + path + ": " + IMG_GetError()};
  return {};
}

}  // namespace engine::sdl
