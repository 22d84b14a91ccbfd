#pragma once
// A text element over the text system. Measures through TextSystem::Measure (preferred width:
// the widest line unwrapped; preferred height: wrapped at the rectangle's current width) and
// draws a texture rendered by TextSystem::Rasterize. The texture is rendered again only when the
// text, the style (its colour's alpha aside: that is a tint) or the rectangle's size or pixel
// scale changed; measures are cached the same way.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  Text() { SetColor(style_.color); }
  ~Text() override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  // The style drawn and measured: its font size is the authored one times the size scale.
  const text::TextStyle& Style() const { return style_; }
  // style's font size is the authored size (scaled by the size scale in effect).
  void SetStyle(const text::TextStyle& style);
  void SetFontName(const std::string& fontName);
  // The authored size; the drawn and measured size is it times the size scale.
  void SetFontSize(float size);
  float BaseFontSize() const { return baseFontSize_; }
  // A multiplier on the authored size (the player's text size for the texts that follow it);
  // 1 by default.
  void SetSizeScale(float scale);
  float SizeScale() const { return sizeScale_; }
  void SetAlignment(text::TextAlignment alignment);
  // The language the text is in (a BCP 47 tag), for its line breaking.
  void SetLocale(const std::string& locale);

  float PreferredWidth();
  float PreferredHeight();
  // How many times the texture was rendered (the cache at work).
  int RenderCount() const { return renderCount_; }

  // Rasterises the text now, at scale pixels per canvas unit, for its first Draw at its current
  // size (TextSystem::Predraw): a text about to appear is drawn ahead of the frame it shows in.
  // Nothing is done when its texture is already up to date for that.
  void Predraw(float scale);

  void Draw(DrawContext& context) override;
  void OnDestroy() override { ReleaseTexture(); }

 protected:
  void OnColorChanged() override;

 private:
  // The style drawn and measured: alpha is applied as a tint, so measuring and drawing share one
  // layout whatever the text's alpha.
  text::TextStyle OpaqueStyle() const;
  void ReleaseTexture();
  void StyleChanged();

  std::string text_;
  text::TextStyle style_;  // fontSize is baseFontSize_ * sizeScale_
  float baseFontSize_ = style_.fontSize;
  float sizeScale_ = 1;

  // Measure cache.
  bool widthValid_ = false;
  float preferredWidth_ = 0;
  bool heightValid_ = false;
  float heightForWidth_ = 0;
  float preferredHeight_ = 0;

  // Texture cache: what the texture was rendered for.
  RenderDevice* device_ = nullptr;
  TextureId texture_ = kNoTexture;
  bool textureValid_ = false;
  int texWidth_ = 0;
  int texHeight_ = 0;
  float renderedWidth_ = -1;
  float renderedHeight_ = -1;
  float renderedScale_ = -1;
  int renderCount_ = 0;
};

// Adds a label to node: a text element of that size, colour and alignment (the style's other
// fields at their defaults) that lets taps through to what lies behind it.
Text& AddLabel(Node& node, float fontSize, Color color,
               text::TextAlignment alignment = text::TextAlignment::MiddleCenter);

}  // namespace engine::ui
