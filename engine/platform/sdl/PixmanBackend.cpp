/*
 * Draws textures, fills and cleared frames with pixman, into the memory of a window's surface or
 * of an offscreen one. Textures are premultiplied when they are made or updated, and reading the
 * frame back undoes that. Drawing goes through Frame, which wraps the current surface for pixman
 * and wraps it anew once SDL has replaced it. Draw and DrawTurned work out a transform where one
 * is needed and leave clipping, tint and blending to Composite. The clip is remembered apart from
 * the wrapper, because a new wrapper starts without one.
 */
#include "engine/platform/sdl/PixmanBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// This backend's textures: premultiplied a8r8g8b8 pixels, allocated by pixman.
struct PixmanTexture {
  pixman_image_t* image = nullptr;
  int width = 0;
  int height = 0;
};
// The cast holds only for handles that Native made here, so a texture of another backend must not
// be passed in. Null stays null.
PixmanTexture* Pixman(NativeTexture* texture) { return reinterpret_cast<PixmanTexture*>(texture); }
NativeTexture* Native(PixmanTexture* texture) { return reinterpret_cast<NativeTexture*>(texture); }

// What pixman calls the window's (or the picture's) pixel format; 0 for one it does not draw into.
pixman_format_code_t FormatOf(const SDL_Surface& surface) {
  // Both libraries name packed 32-bit pixels from the highest byte down, so the formats pair off.
  // SDL's RGB888 and BGR888 also take 32 bits, with the top byte unused.
  switch (surface.format->format) {
    case SDL_PIXELFORMAT_ARGB8888: return PIXMAN_a8r8g8b8;
    case SDL_PIXELFORMAT_RGB888: return PIXMAN_x8r8g8b8;
    case SDL_PIXELFORMAT_ABGR8888: return PIXMAN_a8b8g8r8;
    case SDL_PIXELFORMAT_BGR888: return PIXMAN_x8b8g8r8;
    default: return static_cast<pixman_format_code_t>(0);
  }
}

// c * a / 255, rounded.
inline uint32_t Scale255(uint32_t c, uint32_t a) {
  // Rounds without a division, for c and a up to 255. With c = 200 and a = 128, t is 25728, t >> 8
  // is 100, and 25828 >> 8 gives 100, where 200 * 128 / 255 is 100.4.
  const uint32_t t = c * a + 128;
  return (t + (t >> 8)) >> 8;
}

// Non-premultiplied 8-bit RGBA to premultiplied a8r8g8b8, row after row into rows of `stride` bytes.
void Premultiply(const uint8_t* rgba, int width, int height, uint32_t* out, int stride) {
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes while out counts 32-bit pixels, hence the division by 4. The input
    // has no padding, so its pointer simply runs on from row to row.
    uint32_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(stride / 4);
    for (int x = 0; x < width; ++x, rgba += 4) {
      const uint32_t a = rgba[3];
      // Opaque and clear pixels need no multiplication. A clear pixel becomes 0 whatever its
      // colour was, so UniformColor sees clear areas as one value.
      if (a == 255) {
        row[x] = 0xff000000u | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
      } else if (a == 0) {
        row[x] = 0;
      } else {
        // (200, 100, 0) at alpha 128 becomes 0x80643200: 200 scales to 100 (0x64) and 100 to 50
        // (0x32).
        row[x] = a << 24 | Scale255(rgba[0], a) << 16 | Scale255(rgba[1], a) << 8 | Scale255(rgba[2], a);
      }
    }
  }
}

// A colour for pixman: 16 bits a channel, premultiplied.
pixman_color_t PixmanColor(Color c) {
  // The factor 257 stretches 8 bits over 16 so that both ends meet: 255 becomes 65535 and 0 stays
  // 0.
  auto channel = [&](uint8_t v) { return static_cast<uint16_t>(Scale255(v, c.a) * 257); };
  return {channel(c.r), channel(c.g), channel(c.b), static_cast<uint16_t>(c.a * 257)};
}

// A view of `source` of a texture's pixels (no copy), for a transform to sample from: what
// filtering reads past its edges is the edge (scaling) or nothing (turning).
pixman_image_t* SourceView(const PixmanTexture& texture, const PixelRect& source, pixman_repeat_t repeat,
                           const pixman_transform_t& transform) {
  // The view points into the texture's own memory without holding a reference, so it has to be
  // released before the texture is. The source must lie inside the texture, as its corner is
  // turned straight into an address.
  uint32_t* data = pixman_image_get_data(texture.image);
  const int stride = pixman_image_get_stride(texture.image);
  uint32_t* origin = data + static_cast<size_t>(source.y) * static_cast<size_t>(stride / 4) + source.x;
  // Giving the view only the source's width and height, with the texture's stride, keeps the
  // filter from reading neighbouring pixels of the same texture.
  pixman_image_t* view = pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width, source.height, origin, stride);
  if (!view) return nullptr;
  pixman_image_set_transform(view, &transform);
  pixman_image_set_filter(view, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(view, repeat);
  return view;
}

pixman_transform_t ScaleTransform(const PixelRect& source, int width, int height) {
  pixman_transform_t t;
  // pixman's transforms lead from the destination back to the source, so the factor is source over
  // destination: a part 200 wide drawn 50 wide steps 4 source pixels for each one drawn.
  pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(source.width) / width),
                              pixman_double_to_fixed(static_cast<double>(source.height) / height));
  return t;
}

// Spans 0 to 10 and 8 to 20 meet at 8 with a length of 2. Rectangles that do not meet get a width
// or height of 0, never a negative one.
PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Looks at the surface only to learn whether it can be drawn into. The backend keeps the window
// and not the surface, as SDL may replace that later.
std::unique_ptr<PixmanBackend> PixmanBackend::ForWindow(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) {
    Log::Info("the window has no surface to draw into: ", SDL_GetError());
    return nullptr;
  }
  if (!FormatOf(*surface)) {
    Log::Info("the window's pixels are ", SDL_GetPixelFormatName(surface->format->format), ", not drawn by pixman");
    return nullptr;
  }
  Log::Info("drawing with pixman into the window's surface");
  return std::unique_ptr<PixmanBackend>(new PixmanBackend(window, nullptr));
}

std::unique_ptr<PixmanBackend> PixmanBackend::Offscreen(int width, int height) {
  // This format is one that FormatOf accepts, and it has an alpha channel, so a saved picture can
  // be partly transparent.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error("cannot create an offscreen surface: ", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<PixmanBackend>(new PixmanBackend(nullptr, surface));
}

// The factories pass exactly one of the two, and the other methods tell the modes apart by whether
// window_ is set.
PixmanBackend::PixmanBackend(SDL_Window* window, SDL_Surface* surface) : window_(window), offscreen_(surface) {}

PixmanBackend::~PixmanBackend() {
  // The wrapper goes first, as it points into the surface's pixels. A window's surface belongs to
  // SDL and is not freed here.
  if (frame_) pixman_image_unref(frame_);
  if (offscreen_) SDL_FreeSurface(offscreen_);
}

pixman_image_t* PixmanBackend::Frame() {
  // Asked for on each call, since this is how SDL hands out the new surface after a resize.
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : offscreen_;
  if (!surface) return nullptr;
  // SDL makes the window's surface again when the window's size changes, perhaps at the same
  // address: the pixels and the size tell.
  if (frame_ && (surface != wrapped_ || pixman_image_get_data(frame_) != surface->pixels ||
                 pixman_image_get_width(frame_) != surface->w || pixman_image_get_height(frame_) != surface->h)) {
    // Only the wrapper is released: pixman does not own pixels that were handed to it.
    pixman_image_unref(frame_);
    frame_ = nullptr;
  }
  if (!frame_) {
    const pixman_format_code_t format = FormatOf(*surface);
    if (!format) return nullptr;
    frame_ = pixman_image_create_bits(format, surface->w, surface->h, static_cast<uint32_t*>(surface->pixels),
                                      surface->pitch);
    wrapped_ = surface;
    // A fresh wrapper has no clip, so the remembered one is set again. SetClip works on frame_
    // directly and does not call Frame, so this cannot recurse.
    if (frame_) SetClip(clipped_ ? &clip_ : nullptr);
  }
  return frame_;
}

int PixmanBackend::OutputWidth() const {
  // Reads the live surface and not the wrapper, so a new size is reported even before the next
  // drawing call.
  const SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : offscreen_;
  return surface ? surface->w : 0;
}

int PixmanBackend::OutputHeight() const {
  const SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : offscreen_;
  return surface ? surface->h : 0;
}

NativeTexture* PixmanBackend::Make(int width, int height, const void* rgbaPixels) {
  // Not cleared, since the pixels either follow at once or stay undefined until Update. Given null
  // bits, pixman allocates and owns the memory and picks the stride.
  pixman_image_t* image = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
  if (!image) {
    Log::Error("cannot create a ", width, "x", height, " texture: out of memory");
    return nullptr;
  }
  auto* texture = new PixmanTexture{image, width, height};
  if (rgbaPixels) Update(Native(texture), width, height, rgbaPixels);
  return Native(texture);
}

void PixmanBackend::Update(NativeTexture* native, int width, int height, const void* rgbaPixels) {
  PixmanTexture* texture = Pixman(native);
  // An update replaces the whole texture. Another size than the one it was made with is ignored,
  // as the rows would not fit the allocated image.
  if (!texture || !rgbaPixels || width != texture->width || height != texture->height) return;
  Premultiply(static_cast<const uint8_t*>(rgbaPixels), width, height, pixman_image_get_data(texture->image),
              pixman_image_get_stride(texture->image));
}

void PixmanBackend::Destroy(NativeTexture* native) {
  PixmanTexture* texture = Pixman(native);
  if (!texture) return;
  pixman_image_unref(texture->image);
  delete texture;
}

NativeTexture* PixmanBackend::MakeScaled(NativeTexture* native, const PixelRect& source, int width, int height) {
  const PixmanTexture* from = Pixman(native);
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
  if (!image) return nullptr;
  // Repeating the edge pixels keeps the borders of the copy from fading into transparency.
  pixman_image_t* view = SourceView(*from, source, PIXMAN_REPEAT_PAD, ScaleTransform(source, width, height));
  if (!view) {
    pixman_image_unref(image);
    return nullptr;
  }
  // SRC writes the filtered pixels, alpha included, without blending. Once the view is gone the
  // copy shares nothing with the original, and each is destroyed on its own.
  pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, image, 0, 0, 0, 0, 0, 0, width, height);
  pixman_image_unref(view);
  return Native(new PixmanTexture{image, width, height});
}

void PixmanBackend::Composite(NativeTexture* native, const PixelRect* source, const PixelRect& at, Color tint,
                              bool opaque, const pixman_transform_t* transform, bool turned) {
  // Comes first because it may wrap a new surface, and the clipping below depends on that
  // surface's size.
  pixman_image_t* frame = Frame();
  const PixmanTexture* texture = Pixman(native);
  if (!frame || !texture || at.width <= 0 || at.height <= 0) return;
  const PixelRect whole{0, 0, texture->width, texture->height};
  const PixelRect s = source ? *source : whole;
  // What is drawn: the destination inside the frame and the clip.
  PixelRect drawn = Overlap(at, {0, 0, pixman_image_get_width(frame), pixman_image_get_height(frame)});
  // pixman has the clip as well, but cutting here spares the tinting pass pixels that would not be
  // shown.
  if (clipped_) drawn = Overlap(drawn, clip_);
  if (drawn.width <= 0 || drawn.height <= 0) return;

  pixman_image_t* from = texture->image;
  // What is cut off at the left and top is skipped in the source too: with at.x = -10, drawn.x = 0
  // and s.x = 5, reading starts at 15. This holds only one to one.
  int fromX = s.x + drawn.x - at.x, fromY = s.y + drawn.y - at.y;
  pixman_image_t* view = nullptr;
  if (transform) {
    // Turned: nothing past the edges; scaled: the edge pixels, as a copy of the part would.
    view = SourceView(*texture, s, turned ? PIXMAN_REPEAT_NONE : PIXMAN_REPEAT_PAD, *transform);
    if (!view) return;
    from = view;
    // The view already starts at the source's corner and the transform does the mapping, so these
    // offsets are in destination pixels and leave s out: 10 in the same example.
    fromX = drawn.x - at.x;
    fromY = drawn.y - at.y;
  }
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  // An opaque texture under a translucent tint still has to blend, so both must be opaque for a
  // plain copy.
  const bool copy = opaque && tint.a == 255;
  pixman_image_t* mask = nullptr;
  if (!white || tint.a != 255) {
    // A white tint needs the mask for its alpha alone, so the colour channels can stay 0. Alpha
    // 128 becomes 32896.
    const pixman_color_t color = white ? pixman_color_t{0, 0, 0, static_cast<uint16_t>(tint.a * 257)} : PixmanColor(tint);
    mask = pixman_image_create_solid_fill(&color);
    // A colour tint multiplies each channel by its own share of the colour.
    if (mask && !white) pixman_image_set_component_alpha(mask, 1);
  }
  if (white || copy) {
    // One pass is enough here: a white tint weighs each channel alike, and a copy keeps nothing of
    // the frame that could show through.
    pixman_image_composite32(copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, from, mask, frame, fromX, fromY, 0, 0, drawn.x,
                             drawn.y, drawn.width, drawn.height);
  } else if (mask) {
    // Blending through a colour's mask would let each channel show through by its own share:
    // the tinted pixels are made first, then blended by their alpha.
    scratch_.resize(static_cast<size_t>(drawn.width) * static_cast<size_t>(drawn.height));
    // The image borrows the memory of scratch_, which is reused between calls. Old contents do not
    // matter, as the first pass overwrites every pixel.
    pixman_image_t* tinted =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, drawn.width, drawn.height, scratch_.data(), drawn.width * 4);
    if (tinted) {
      // With a pure red tint, OVER through the mask would leave the frame's green and blue as they
      // were. In two steps an opaque white pixel first becomes opaque red, then covers all three
      // channels.
      pixman_image_composite32(PIXMAN_OP_SRC, from, mask, tinted, fromX, fromY, 0, 0, 0, 0, drawn.width, drawn.height);
      pixman_image_composite32(PIXMAN_OP_OVER, tinted, nullptr, frame, 0, 0, 0, 0, drawn.x, drawn.y, drawn.width,
                               drawn.height);
      pixman_image_unref(tinted);
    }
  }
  if (mask) pixman_image_unref(mask);
  if (view) pixman_image_unref(view);
}

void PixmanBackend::Draw(NativeTexture* native, const PixelRect* source, const PixelRect& at, Color tint,
                         bool opaque) {
  const PixmanTexture* texture = Pixman(native);
  if (!texture) return;
  const PixelRect s = source ? *source : PixelRect{0, 0, texture->width, texture->height};
  if (s.width <= 0 || s.height <= 0) return;
  // At the same size the pixels are taken one to one, with no filtering and no view to build.
  if (s.width == at.width && s.height == at.height) {
    Composite(native, source, at, tint, opaque, nullptr, false);
    return;
  }
  const pixman_transform_t scale = ScaleTransform(s, at.width, at.height);
  Composite(native, &s, at, tint, opaque, &scale, false);
}

void PixmanBackend::DrawTurned(NativeTexture* native, const PixelRect* source, const RectF& at, Color tint,
                               bool opaque, float degrees) {
  const PixmanTexture* texture = Pixman(native);
  if (!texture || at.width <= 0 || at.height <= 0) return;
  if (degrees == 0) {
    // Without a turn the rectangle snaps to the nearest whole pixels and takes the cheaper way
    // through Draw, which can still copy opaque pictures.
    const PixelRect whole{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                          static_cast<int>(std::lround(at.width)), static_cast<int>(std::lround(at.height))};
    Draw(native, source, whole, tint, opaque);
    return;
  }
  const PixelRect s = source ? *source : PixelRect{0, 0, texture->width, texture->height};
  if (s.width <= 0 || s.height <= 0) return;
  // The turned rectangle's bounds, and the transform from them back to the source: around the
  // destination's centre, turned back, scaled to the source, around the source's centre.
  const double turn = static_cast<double>(degrees) * M_PI / 180.0, c = std::cos(turn), sn = std::sin(turn);
  const double cx = at.x + at.width / 2.0, cy = at.y + at.height / 2.0;
  // Half the width of the box around the turned rectangle. A 100 by 50 rectangle at (0, 0) turned
  // by 45 degrees has halves of 53.03 both ways, so around its centre (50, 25) the box runs from
  // (-4, -29) to (104, 79).
  const double halfW = (std::abs(c) * at.width + std::abs(sn) * at.height) / 2.0;
  const double halfH = (std::abs(sn) * at.width + std::abs(c) * at.height) / 2.0;
  // Floor here and ceil below round the box outwards, so that pixels covered only in part are not
  // lost.
  const PixelRect bounds{static_cast<int>(std::floor(cx - halfW)), static_cast<int>(std::floor(cy - halfH)), 0, 0};
  const PixelRect box{bounds.x, bounds.y, static_cast<int>(std::ceil(cx + halfW)) - bounds.x,
                      static_cast<int>(std::ceil(cy + halfH)) - bounds.y};
  pixman_f_transform_t f;
  pixman_f_transform_init_identity(&f);
  // Each call adds its step after the earlier ones, so a point goes through them in this order. It
  // starts as an offset from the box's corner and becomes one from the destination's centre.
  pixman_f_transform_translate(&f, nullptr, box.x - cx, box.y - cy);
  // The sine is negated because the mapping runs from the screen back to the picture, against the
  // turn.
  pixman_f_transform_rotate(&f, nullptr, c, -sn);
  pixman_f_transform_scale(&f, nullptr, s.width / static_cast<double>(at.width), s.height / static_cast<double>(at.height));
  pixman_f_transform_translate(&f, nullptr, s.width / 2.0, s.height / 2.0);
  pixman_transform_t t;
  // Fails when a value does not fit pixman's 16.16 fixed point; nothing is drawn then.
  if (!pixman_transform_from_pixman_f_transform(&t, &f)) return;
  (void)opaque;  // the turned corners are transparent: always blended
  Composite(native, &s, box, tint, false, &t, true);
}

void PixmanBackend::Clear(Color color) {
  pixman_image_t* frame = Frame();
  if (!frame) return;
  // A clear covers the whole output, so the clip is lifted for it and put back from the remembered
  // rectangle afterwards.
  pixman_image_set_clip_region32(frame, nullptr);
  const pixman_color_t c = PixmanColor(color);
  const pixman_box32_t all{0, 0, pixman_image_get_width(frame), pixman_image_get_height(frame)};
  pixman_image_fill_boxes(PIXMAN_OP_SRC, frame, &c, 1, &all);
  SetClip(clipped_ ? &clip_ : nullptr);
}

void PixmanBackend::Fill(const RectF& rect, Color color) {
  pixman_image_t* frame = Frame();
  if (!frame || rect.width <= 0 || rect.height <= 0) return;
  // Whole pixels as SDL's renderer takes them: the corner and the size cut, at least a pixel.
  const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
  // A width of 3.9 fills three pixels, and one of 0.4 still fills one, so thin lines do not
  // vanish.
  const int w = std::max(static_cast<int>(rect.width), 1), h = std::max(static_cast<int>(rect.height), 1);
  // pixman fills an opaque colour straight into the pixels, the clip aside when it reaches past
  // the picture: the box is kept inside both here.
  PixelRect inside = Overlap({x, y, w, h}, {0, 0, pixman_image_get_width(frame), pixman_image_get_height(frame)});
  if (clipped_) inside = Overlap(inside, clip_);
  if (inside.width <= 0 || inside.height <= 0) return;
  const pixman_color_t c = PixmanColor(color);
  // A pixman box holds two corners, the second just outside the area, and not a size.
  const pixman_box32_t box{inside.x, inside.y, inside.x + inside.width, inside.y + inside.height};
  pixman_image_fill_boxes(color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, frame, &c, 1, &box);
}

void PixmanBackend::SetClip(const PixelRect* clip) {
  // Remembered even without a wrapper, so a clip set before the first drawing call takes effect
  // once Frame makes one.
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
  if (!frame_) return;
  if (!clip) {
    pixman_image_set_clip_region32(frame_, nullptr);
    return;
  }
  pixman_region32_t region;
  // A negative size counts as 0, which makes the clip empty: nothing is drawn under it.
  pixman_region32_init_rect(&region, clip->x, clip->y, static_cast<unsigned>(std::max(0, clip->width)),
                            static_cast<unsigned>(std::max(0, clip->height)));
  // pixman copies the region, so the local one can be released at once.
  pixman_image_set_clip_region32(frame_, &region);
  pixman_region32_fini(&region);
}

void PixmanBackend::Show() {
  if (window_ && SDL_UpdateWindowSurface(window_) != 0) Log::Warning("cannot show the frame: ", SDL_GetError());
}

bool PixmanBackend::ShowArea(const PixelRect& area) {
  if (!window_) return true;  // a picture holds what was drawn
  const SDL_Rect r{area.x, area.y, area.width, area.height};
  // If the part cannot be shown, the whole frame is tried. That works because the surface still
  // holds the pixels outside the area from earlier frames.
  if (SDL_UpdateWindowSurfaceRects(window_, &r, 1) != 0) Show();
  return true;
}

std::optional<Color> PixmanBackend::UniformColor(NativeTexture* native, const PixelRect& source) {
  const PixmanTexture* texture = Pixman(native);
  // A part reaching outside the texture gets no answer, since the loops below index the pixels
  // directly.
  if (!texture || source.width <= 0 || source.height <= 0 || source.x < 0 || source.y < 0 ||
      source.x + source.width > texture->width || source.y + source.height > texture->height) {
    return std::nullopt;
  }
  const uint32_t* data = pixman_image_get_data(texture->image);
  const size_t stride = static_cast<size_t>(pixman_image_get_stride(texture->image)) / 4;
  // The stored premultiplied values are compared, and the search ends at the first that differs,
  // so only a part of one colour is read to its end.
  const uint32_t first = data[static_cast<size_t>(source.y) * stride + static_cast<size_t>(source.x)];
  for (int y = source.y; y < source.y + source.height; ++y) {
    const uint32_t* row = data + static_cast<size_t>(y) * stride;
    for (int x = source.x; x < source.x + source.width; ++x) {
      if (row[x] != first) return std::nullopt;
    }
  }
  const uint32_t a = first >> 24;
  // No colour is left to recover at alpha 0, and the division below would be by zero.
  if (a == 0) return Color{0, 0, 0, 0};
  // Back from premultiplied: the channel over its alpha, rounded.
  auto channel = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  // Rounding can lose a little: 200 at alpha 128 is stored as 100 and comes back as 199.
  return Color{channel((first >> 16) & 0xffu), channel((first >> 8) & 0xffu), channel(first & 0xffu),
               static_cast<uint8_t>(a)};
}

std::vector<uint8_t> PixmanBackend::ReadPixels() {
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : offscreen_;
  if (!surface) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
  // RGBA32 means the bytes R, G, B, A in memory on any machine, which puts alpha at i + 3 below.
  // The output rows have no padding, whatever the surface's pitch.
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_RGBA32, pixels.data(), surface->w * 4) != 0) {
    return {};
  }
  // pixman's pixels are premultiplied; a picture's are not.
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const uint32_t a = pixels[i + 3];
    // Opaque pixels are the same in both forms, and clear ones have no alpha to divide by.
    if (a == 255 || a == 0) continue;
    for (size_t k = 0; k < 3; ++k) pixels[i + k] = static_cast<uint8_t>(std::min<uint32_t>(255, (pixels[i + k] * 255 + a / 2) / a));
  }
  return pixels;
}

Status PixmanBackend::SavePNG(const std::string& path) {
  std::vector<uint8_t> pixels = ReadPixels();
  const int w = OutputWidth(), h = OutputHeight();
  if (pixels.empty()) return Error{"cannot read the frame to save as " + path};
  // The surface borrows the vector's memory, so pixels has to outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Error{"cannot save " + path + ": " + SDL_GetError()};
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return Error{"cannot save " + path + ": " + IMG_GetError()};
  return {};
}

}  // namespace engine::sdl
