#pragma once
// RenderDevice on SDL_Renderer: a window's renderer, or a software renderer on an offscreen
// surface (headless pictures; needs no video driver at all).
#include <memory>
#include <unordered_map>

#include "engine/platform/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine::sdl {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Draws into the window; tries a hardware renderer first, then software.
  static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window);
  // Draws into a picture of the given size.
  static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height);
  ~SdlRenderDevice() override;

  int OutputWidth() const override;
  int OutputHeight() const override;
  TextureId CreateTexture(int width, int height, const void* rgbaPixels) override;
  void UpdateTexture(TextureId texture, const void* rgbaPixels) override;
  void DestroyTexture(TextureId texture) override;
  bool TextureSize(TextureId texture, int* width, int* height) const override;
  void Clear(Color color) override;
  void FillRect(const RectF& rect, Color color) override;
  void DrawTexture(TextureId texture, const RectF& source, const RectF& destination, Color tint,
                   float rotationDegrees) override;
  void SetClip(const RectF* clip) override;
  void Present() override;
  bool KeepsFrame() const override { return keepsFrame_; }
  void PresentArea(const RectF& area) override;
  Status SavePNG(const std::string& path) override;

  SDL_Renderer* Native() const { return renderer_; }

 private:
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;   // offscreen only; owned
  bool keepsFrame_ = false;          // software rendering: the pixels stay between frames
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  TextureId nextTexture_ = 1;
};

}  // namespace engine::sdl
