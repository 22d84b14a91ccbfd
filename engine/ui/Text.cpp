#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

Text::~Text() { ReleaseTexture(); }

void Text::ReleaseTexture() {
  if (device_ && texture_ != kNoTexture) device_->DestroyTexture(texture_);
  texture_ = kNoTexture;
  device_ = nullptr;
  textureValid_ = false;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  widthValid_ = heightValid_ = textureValid_ = false;
  MarkChanged();
}

void Text::StyleChanged() {
  widthValid_ = heightValid_ = textureValid_ = false;
  MarkChanged();
}

void Text::SetStyle(const text::TextStyle& style) {
  text::TextStyle scaled = style;
  scaled.fontSize = style.fontSize * sizeScale_;
  baseFontSize_ = style.fontSize;
  if (scaled == style_) return;
  style_ = scaled;
  Color c = GetColor();
  if (!(c == style_.color)) SetColor(style_.color);
  StyleChanged();
}

void Text::SetFontName(const std::string& fontName) {
  if (fontName == style_.fontName) return;
  style_.fontName = fontName;
  StyleChanged();
}

void Text::SetFontSize(float size) {
  baseFontSize_ = size;
  if (size * sizeScale_ == style_.fontSize) return;
  style_.fontSize = size * sizeScale_;
  StyleChanged();
}

void Text::SetSizeScale(float scale) {
  if (scale <= 0 || scale == sizeScale_) return;
  sizeScale_ = scale;
  style_.fontSize = baseFontSize_ * sizeScale_;
  StyleChanged();
}

void Text::SetLocale(const std::string& locale) {
  if (locale == style_.locale) return;
  style_.locale = locale;
  StyleChanged();
}

void Text::SetAlignment(text::TextAlignment alignment) {
  if (alignment == style_.alignment) return;
  style_.alignment = alignment;
  StyleChanged();
}

void Text::OnColorChanged() {
  // The colour is the style's colour; only a change of hue needs a new texture, since alpha
  // is applied as a tint.
  const Color c = GetColor();
  const Color old = style_.color;
  style_.color = c;
  if (c.r != old.r || c.g != old.g || c.b != old.b) textureValid_ = false;
}

text::TextStyle Text::OpaqueStyle() const {
  text::TextStyle opaque = style_;
  opaque.color.a = 255;
  return opaque;
}

float Text::PreferredWidth() {
  if (!widthValid_) {
    preferredWidth_ = text::TextSystem::Instance().Measure(text_, OpaqueStyle(), 0).preferredWidth;
    widthValid_ = true;
  }
  return preferredWidth_;
}

float Text::PreferredHeight() {
  const float width = Transform().Size().x;
  if (!heightValid_ || width != heightForWidth_) {
    preferredHeight_ = text::TextSystem::Instance().Measure(text_, OpaqueStyle(), width).preferredHeight;
    heightForWidth_ = width;
    heightValid_ = true;
  }
  return preferredHeight_;
}

void Text::Predraw(float scale) {
  const Vec2 size = Transform().Size();
  if (text_.empty() || size.x <= 0 || size.y <= 0 || scale <= 0) return;
  if (textureValid_ && size.x == renderedWidth_ && size.y == renderedHeight_ && scale == renderedScale_) return;
  text::TextSystem::Instance().Predraw(text_, OpaqueStyle(), size.x, size.y, scale);
}

void Text::Draw(DrawContext& context) {
  if (text_.empty()) return;
  const Vec2 size = Transform().Size();
  if (size.x <= 0 || size.y <= 0) return;
  RenderDevice* owner = context.Owner();
  if (device_ && device_ != owner) ReleaseTexture();
  if (!textureValid_ || size.x != renderedWidth_ || size.y != renderedHeight_ || context.scale != renderedScale_) {
    text::RasterText raster = text::TextSystem::Instance().Rasterize(text_, OpaqueStyle(), size.x, size.y, context.scale);
    ++renderCount_;
    if (raster.width > 0 && raster.height > 0) {
      if (texture_ != kNoTexture && (raster.width != texWidth_ || raster.height != texHeight_)) ReleaseTexture();
      if (texture_ == kNoTexture) {
        // Freed by the device while off screen, it is rasterised again for what it shows then
        // (a texture is redrawn only after Draw brought it up to date). The text owns the
        // texture and destroys it before it goes, so `this` outlives the reload.
        auto reload = [this](TexturePixels& out) {
          text::RasterText again =
              text::TextSystem::Instance().Rasterize(text_, OpaqueStyle(), renderedWidth_, renderedHeight_, renderedScale_);
          ++renderCount_;
          out.width = again.width;
          out.height = again.height;
          out.rgba = std::move(again.rgba);
          return out.width > 0 && out.height > 0;
        };
        texture_ = owner->CreateReloadableTexture(raster.width, raster.height, raster.rgba.data(), std::move(reload));
        device_ = owner;
      } else {
        owner->UpdateTexture(texture_, raster.rgba.data());
      }
      texWidth_ = raster.width;
      texHeight_ = raster.height;
    }
    renderedWidth_ = size.x;
    renderedHeight_ = size.y;
    renderedScale_ = context.scale;
    textureValid_ = true;
  }
  if (texture_ == kNoTexture) return;
  Color tint{255, 255, 255, GetColor().a};
  tint = context.Faded(Multiply(tint, Tint()));
  const float rotation = Transform().WorldRotation();
  // The texture holds glyphs rasterised at the output's pixel size: it is drawn one texel to one
  // pixel, on whole pixels. A fractional position would make a nearest-neighbour sampler pick
  // texels at their edges, dropping or doubling columns (thin strokes vanish, spacing jitters).
  RectF dest = context.ToPixels(Transform().WorldRect());
  dest.x = std::round(dest.x);
  dest.y = std::round(dest.y);
  dest.width = static_cast<float>(texWidth_);
  dest.height = static_cast<float>(texHeight_);
  context.device->DrawTexture(texture_, {}, DrawContext::TurnedAboutPivot(dest, Transform().Pivot(), rotation), tint,
                              -rotation);
}

Text& AddLabel(Node& node, float fontSize, Color color, text::TextAlignment alignment) {
  auto& label = node.AddComponent<Text>();
  text::TextStyle style;
  style.fontSize = fontSize;
  style.color = color;
  style.alignment = alignment;
  label.SetStyle(style);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace engine::ui
