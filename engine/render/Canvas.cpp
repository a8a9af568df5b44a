#include "engine/render/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/FontStore.h"
#include "engine/render/QuadRun.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace lh {
namespace {

constexpr float kPi = 3.14159265358979f;

/// Draws after which the software renderer is made to run what it has queued. Thousands of queued
/// copies (a command and its two rectangles, about 90 bytes each) fall out of the cache before SDL
/// gets to them at the end of the frame; a few hundred at a time are still in it. (Same pictures:
/// the queue runs in order either way.)
constexpr int kSoftwareFlushEvery = 256;

/// Nearest whole number, halves away from zero (std::lround without the library call).
inline int Round(float v) { return static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f)); }

Uint8 Channel(float v) { return static_cast<Uint8>(Round(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

bool AxisAligned(const Affine2& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

/// The upright rectangle with the corners `p` and `q`.
Rect Between(Vec2 p, Vec2 q) { return {{(p.x + q.x) / 2, (p.y + q.y) / 2}, {std::fabs(q.x - p.x), std::fabs(q.y - p.y)}}; }

/// Pixel-space bounds of a local rectangle under `m`.
Rect Bounds(const Affine2& m, const Rect& r) {
  if (AxisAligned(m)) return Between(m.Apply({r.MinX(), r.MinY()}), m.Apply({r.MaxX(), r.MaxY()}));
  const Vec2 corners[4] = {m.Apply({r.MinX(), r.MinY()}), m.Apply({r.MaxX(), r.MinY()}),
                           m.Apply({r.MinX(), r.MaxY()}), m.Apply({r.MaxX(), r.MaxY()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {{(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}};
}

/// One piece of a quad: the part u0..u1 (left to right) × v0..v1 (bottom to top) of the local
/// rectangle, showing the picture pixels tu0..tu1 × tv0..tv1 (picture y runs down).
struct Piece {
  float u0, u1, v0, v1;
  float tu0, tu1, tv0, tv1;
};

/// The output pixel of the point (u, v) of the local rectangle `r` (u 0..1 left to right, v 0..1
/// bottom to top) under `toPixel`.
Vec2 PixelOf(const Affine2& toPixel, const Rect& r, float u, float v) {
  return toPixel.Apply({r.center.x + (u - 0.5f) * r.size.x, r.center.y + (v - 0.5f) * r.size.y});
}

/// The upright rectangle between the output pixels `a` and `b`. The corner and the size snap to
/// whole pixels each: a picture drawn at its own size is copied pixel for pixel, never resampled
/// (resampling is slower and blurs).
SDL_Rect Snapped(Vec2 a, Vec2 b) {
  return {Round(std::min(a.x, b.x)), Round(std::min(a.y, b.y)), Round(std::fabs(b.x - a.x)), Round(std::fabs(b.y - a.y))};
}

/// Draws pieces of one texture (or plain colour) with one tint: the renderer state they need is set
/// when it is not set already.
class PictureCopier {
 public:
  /// `filtered`: the renderer filters textures (not the software one), so pictures drawn pixel for
  /// pixel are sampled nearest and the others linear; else each texture keeps the filtering it has.
  /// `run`: upright copies join it (null: each is copied at once); anything else sends it first.
  PictureCopier(SDL_Renderer* renderer, const TextureEntry* texture, DrawStats& stats, SDL_Color color, bool filtered,
                QuadRun* run)
      : renderer_(renderer), texture_(texture), stats_(stats), color_(color), filtered_(filtered), run_(run) {}

  /// Copies the picture pixels `src` into the output pixels `dst`, mirrored as asked.
  void Copy(const SDL_Rect& src, const SDL_Rect& dst, bool flipH, bool flipV) {
    if (!flipH && !flipV) {
      Sample(src.w == dst.w && src.h == dst.h ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      if (run_) {
        if (!run_->Continues(*texture_, color_)) SendRun();
        run_->Add(*texture_, color_, src, dst);
        return;
      }
      Modulate(color_);
      SDL_RenderCopy(renderer_, texture_->texture, &src, &dst);
    } else {
      SendRun();
      Sample(SDL_ScaleModeLinear);
      Modulate(color_);
      const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyEx(renderer_, texture_->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.drawCalls;
  }

 protected:
  /// Draws what the run holds, so that a call made now lands above it.
  void SendRun() {
    if (run_) stats_.drawCalls += run_->Send(renderer_);
  }

  /// Sets the texture's filtering unless it is set already. The renderer may still hold draws of the
  /// texture made with the other filtering; they are sent first, as they were meant.
  void Sample(SDL_ScaleMode mode) {
    if (!filtered_ || texture_->scaleMode == static_cast<int>(mode)) return;
    SendRun();
    if (texture_->scaleMode >= 0) SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture_->texture, mode);
    texture_->scaleMode = static_cast<int>(mode);
  }

  void Modulate(SDL_Color c) { texture_->Modulate(c.r, c.g, c.b, c.a); }

  SDL_Renderer* renderer_;
  const TextureEntry* texture_;
  DrawStats& stats_;
  SDL_Color color_;
  bool filtered_;
  QuadRun* run_;
};

class QuadPainter : PictureCopier {
 public:
  QuadPainter(SDL_Renderer* renderer, const QuadDraw& quad, const TextureEntry* texture, DrawStats& stats,
              bool filtered, QuadRun* run)
      : PictureCopier(renderer, texture, stats, ToSdl(quad.color), filtered, run), quad_(quad) {}

  Vec2 Pixel(float u, float v) const { return PixelOf(quad_.transform, quad_.rect, u, v); }

  void Draw(const Piece& p) {
    if (AxisAligned(quad_.transform)) {
      DrawAligned(p);
    } else {
      const float us[4] = {p.u0, p.u1, p.u1, p.u0};
      const float vs[4] = {p.v0, p.v0, p.v1, p.v1};
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = Vertex(us[i], vs[i], Lerp(p.tu0, p.tu1, p.u0, p.u1, us[i]),
                                                Lerp(p.tv0, p.tv1, p.v0, p.v1, vs[i]));
      const int indices[6] = {0, 1, 2, 0, 2, 3};
      Geometry(v, 4, indices, 6);
    }
  }

  /// A fan of triangles around uv (0.5, 0.5) through the boundary points `ring` (in uv).
  void Fan(const std::vector<Vec2>& ring, float w, float h) {
    std::vector<SDL_Vertex> v;
    v.reserve(ring.size() + 1);
    auto texel = [&](Vec2 uv) {
      const float tu = quad_.flipX ? (1 - uv.x) * w : uv.x * w;
      const float tv = quad_.flipY ? uv.y * h : (1 - uv.y) * h;
      return Vertex(uv.x, uv.y, tu, tv);
    };
    v.push_back(texel({0.5f, 0.5f}));
    for (Vec2 p : ring) v.push_back(texel(p));
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < v.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    Geometry(v.data(), int(v.size()), indices.data(), int(indices.size()));
  }

 private:
  static float Lerp(float a, float b, float x0, float x1, float x) {
    return x1 == x0 ? a : a + (b - a) * (x - x0) / (x1 - x0);
  }

  SDL_Vertex Vertex(float u, float v, float tu, float tv) const {
    const Vec2 p = Pixel(u, v);
    SDL_Vertex vertex;
    vertex.position = {p.x, p.y};
    vertex.color = color_;
    if (texture_ && texture_->width > 0) {
      vertex.tex_coord = {tu / texture_->width, tv / texture_->height};
    } else {
      vertex.tex_coord = {0, 0};
    }
    return vertex;
  }

  void Geometry(const SDL_Vertex* v, int count, const int* indices, int indexCount) {
    SDL_Texture* texture = texture_ ? texture_->texture : nullptr;
    SendRun();
    if (texture) Sample(SDL_ScaleModeLinear);
    if (texture) Modulate({255, 255, 255, 255});  // the vertex colour carries the tint here
    SDL_RenderGeometry(renderer_, texture, v, count, indices, indexCount);
    ++stats_.drawCalls;
  }

  void DrawAligned(const Piece& p) {
    const Vec2 a = Pixel(p.u0, p.v0);
    const Vec2 b = Pixel(p.u1, p.v1);
    const SDL_Rect dst = Snapped(a, b);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture_) {
      SendRun();
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, color_.r, color_.g, color_.b, color_.a);
      SDL_RenderFillRect(renderer_, &dst);
      ++stats_.drawCalls;
      return;
    }
    const int sx0 = Round(std::min(p.tu0, p.tu1));
    const int sx1 = Round(std::max(p.tu0, p.tu1));
    const int sy0 = Round(std::min(p.tv0, p.tv1));
    const int sy1 = Round(std::max(p.tv0, p.tv1));
    const SDL_Rect src{sx0, sy0, std::max(sx1 - sx0, 1), std::max(sy1 - sy0, 1)};
    Copy(src, dst, (p.tu1 > p.tu0) != (b.x > a.x), (p.tv1 > p.tv0) != (b.y > a.y));
  }

  const QuadDraw& quad_;
};

/// The point where the ray from the centre of the unit square at `angle` (radians, counter-clockwise
/// from +x) leaves it.
Vec2 SquareEdge(float angle) {
  const float cs = std::cos(angle);
  const float sn = std::sin(angle);
  const float scale = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
  return {0.5f + cs * scale, 0.5f + sn * scale};
}

/// Boundary of the pie shown by a radial fill, in uv.
std::vector<Vec2> RadialRing(float amount, int origin, bool clockwise) {
  static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  std::vector<Vec2> ring{SquareEdge(start)};
  // Corners of the square lie at 45° + k·90°; the ring passes those the sweep crosses.
  const float step = kPi / 2;
  const float k = (start - kPi / 4) / step;
  float next = kPi / 4 + step * (clockwise ? std::ceil(k) - 1 : std::floor(k) + 1);
  const float end = start + sweep;
  while (clockwise ? next > end : next < end) {
    ring.push_back(SquareEdge(next));
    next += clockwise ? -step : step;
  }
  ring.push_back(SquareEdge(end));
  return ring;
}

}  // namespace

Canvas::Canvas(FontStore& fonts, TextureCache& textures) : fonts_(fonts), textures_(textures) {}

void Canvas::BeginPass(const Camera& camera, const Screen& screen) {
  camera_ = &camera;
  screen_ = &screen;
  worldToPixel_ = camera.WorldToPixel(screen);
  const Vec2 pixels = screen.PixelSize();
  pixelView_ = {pixels / 2, pixels};
  quads_.clear();
  copies_.clear();
  texts_.clear();
  items_.clear();
}

void Canvas::Submit(const QuadDraw& quad) {
  assert(camera_ && "Submit outside a camera pass");
  const Affine2 toPixel = worldToPixel_ * quad.transform;
  const auto sequence = static_cast<std::uint32_t>(items_.size());
  if (quad.sprite && quad.fill == FillMethod::None && quad.slice.Empty() && !quad.clip && AxisAligned(toPixel)) {
    AddCopy(toPixel, quad.rect, quad.sprite, quad.color, quad.flipX, quad.flipY, quad.key);
    return;
  }
  if (!Bounds(toPixel, quad.rect).Overlaps(pixelView_) || quad.color.a <= 0) {
    ++stats_.culled;
    return;
  }
  QuadDraw& stored = quads_.emplace_back(quad);
  stored.transform = toPixel;
  if (quad.clip) stored.clip = Bounds(worldToPixel_, *quad.clip);
  items_.push_back({quad.key, sequence, ItemKind::Quad, static_cast<std::uint32_t>(quads_.size() - 1)});
}

void Canvas::Submit(const PictureDraw& picture) {
  assert(camera_ && "Submit outside a camera pass");
  const Affine2 toPixel = worldToPixel_ * picture.transform;
  const Rect rect{{0, 0}, picture.size};
  if (picture.sprite && AxisAligned(toPixel)) {
    AddCopy(toPixel, rect, picture.sprite, picture.color, picture.flipX, picture.flipY, picture.key);
    return;
  }
  // Turned (or a plain rectangle): the general way.
  QuadDraw quad;
  quad.sprite = picture.sprite;
  quad.transform = picture.transform;
  quad.rect = rect;
  quad.color = picture.color;
  quad.flipX = picture.flipX;
  quad.flipY = picture.flipY;
  quad.key = picture.key;
  Submit(quad);
}

void Canvas::AddCopy(const Affine2& toPixel, const Rect& rect, const Sprite* sprite, Color color, bool flipX,
                     bool flipY, SortKey key) {
  // A whole picture, upright: what to copy where is known now, and the draw list keeps only that.
  // (Its corners are those of its bounds.)
  const Vec2 a = PixelOf(toPixel, rect, 0, 0);
  const Vec2 b = PixelOf(toPixel, rect, 1, 1);
  if (!Between(a, b).Overlaps(pixelView_) || color.a <= 0) {
    ++stats_.culled;
    return;
  }
  // Most pictures of a frame share a tint (white): it is converted once.
  if (!(color == lastColor_)) {
    lastColor_ = color;
    lastSdlColor_ = ToSdl(color);
  }
  const auto sequence = static_cast<std::uint32_t>(items_.size());
  copies_.push_back({sprite, Snapped(a, b), lastSdlColor_, !flipX != (b.x > a.x), flipY != (b.y > a.y)});
  items_.push_back({key, sequence, ItemKind::Copy, static_cast<std::uint32_t>(copies_.size() - 1)});
}

void Canvas::Submit(TextDraw text) {
  assert(camera_ && "Submit outside a camera pass");
  if (text.text.empty() || text.color.a <= 0) return;
  const Affine2 toPixel = worldToPixel_ * text.transform;
  if (!Bounds(toPixel, text.box).Overlaps(pixelView_)) {
    ++stats_.culled;
    return;
  }
  text.transform = toPixel;
  if (text.clip) text.clip = Bounds(worldToPixel_, *text.clip);
  const SortKey key = text.key;
  texts_.push_back(std::move(text));
  items_.push_back({key, static_cast<std::uint32_t>(items_.size()), ItemKind::Text,
                    static_cast<std::uint32_t>(texts_.size() - 1)});
}

Vec2 Canvas::MeasureText(std::string_view text, std::string_view font, float fontSize, float wrapWidth) const {
  const int size = static_cast<int>(std::lround(fontSize));
  if (text.empty() || size < 1) return {};
  return fonts_.Measure(text, font, size, static_cast<int>(std::lround(std::max(wrapWidth, 0.0f))));
}

bool Canvas::SetClip(SDL_Renderer* renderer, const std::optional<Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return true;
  }
  const int x0 = static_cast<int>(std::floor(clip->MinX()));
  const int y0 = static_cast<int>(std::floor(clip->MinY()));
  const int x1 = static_cast<int>(std::ceil(clip->MaxX()));
  const int y1 = static_cast<int>(std::ceil(clip->MaxY()));
  if (x1 <= x0 || y1 <= y0) return false;
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer, &rect);
  return true;
}

void Canvas::EndPass(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  filtered_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  const auto less = [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
  };
  if (!std::is_sorted(items_.begin(), items_.end(), less)) std::sort(items_.begin(), items_.end(), less);
  bool clipped = false;
  static const std::optional<Rect> kNoClip;
  int sinceFlush = 0;
  for (const Item& item : items_) {
    const std::optional<Rect>& clip = item.kind == ItemKind::Text   ? texts_[item.index].clip
                                      : item.kind == ItemKind::Quad ? quads_[item.index].clip
                                                                    : kNoClip;
    if (clip || clipped) {
      stats_.drawCalls += run_.Send(renderer);
      clipped = clip.has_value();
      if (!SetClip(renderer, clip)) continue;
    }
    switch (item.kind) {
      case ItemKind::Copy:
        DrawCopy(renderer, copies_[item.index]);
        break;
      case ItemKind::Quad:
        DrawQuad(renderer, quads_[item.index]);
        break;
      case ItemKind::Text:
        stats_.drawCalls += run_.Send(renderer);
        DrawText(renderer, texts_[item.index]);
        break;
    }
    if (!filtered_ && ++sinceFlush == kSoftwareFlushEvery) {
      SDL_RenderFlush(renderer);
      sinceFlush = 0;
    }
  }
  stats_.drawCalls += run_.Send(renderer);
  if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
  camera_ = nullptr;
}

// The software renderer draws geometry slower than copies: there every picture is copied.
QuadRun* Canvas::Run() { return filtered_ && batching_ ? &run_ : nullptr; }

void Canvas::DrawCopy(SDL_Renderer* renderer, const PictureCopy& c) {
  const TextureEntry& texture = textures_.Get(*c.sprite);
  if (!texture.texture) return;
  ++stats_.quads;
  if (c.dst.w <= 0 || c.dst.h <= 0) return;
  const SDL_Rect src{0, 0, std::max(texture.width, 1), std::max(texture.height, 1)};
  PictureCopier(renderer, &texture, stats_, c.color, filtered_, Run()).Copy(src, c.dst, c.mirrorX, c.mirrorY);
}

void Canvas::DrawQuad(SDL_Renderer* renderer, const QuadDraw& q) {
  const TextureEntry* texture = nullptr;
  if (q.sprite) {
    texture = &textures_.Get(*q.sprite);
    if (!texture->texture) return;
  }
  ++stats_.quads;
  QuadPainter painter(renderer, q, texture, stats_, filtered_, Run());
  const float w = texture ? float(texture->width) : 1;
  const float h = texture ? float(texture->height) : 1;
  // Picture pixels at the left and right of u 0..1, bottom and top of v 0..1.
  const float tuLeft = q.flipX ? w : 0, tuRight = q.flipX ? 0 : w;
  const float tvBottom = q.flipY ? 0 : h, tvTop = q.flipY ? h : 0;
  auto tu = [&](float u) { return tuLeft + (tuRight - tuLeft) * u; };
  auto tv = [&](float v) { return tvBottom + (tvTop - tvBottom) * v; };

  const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
  if (q.fill != FillMethod::None && amount <= 0) return;

  if (texture && !q.slice.Empty()) {
    // Nine pieces: the borders keep their size, the middle stretches.
    const float sizeX = std::fabs(q.rect.size.x), sizeY = std::fabs(q.rect.size.y);
    float left = q.slice.left * q.sliceScale, right = q.slice.right * q.sliceScale;
    float bottom = q.slice.bottom * q.sliceScale, top = q.slice.top * q.sliceScale;
    if (left + right > sizeX && left + right > 0) {
      const float k = sizeX / (left + right);
      left *= k;
      right *= k;
    }
    if (bottom + top > sizeY && bottom + top > 0) {
      const float k = sizeY / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const float us[4] = {0, sizeX > 0 ? left / sizeX : 0, sizeX > 0 ? 1 - right / sizeX : 1, 1};
    const float vs[4] = {0, sizeY > 0 ? bottom / sizeY : 0, sizeY > 0 ? 1 - top / sizeY : 1, 1};
    const float sl = q.slice.left, sr = w - q.slice.right;
    const float tus[4] = {q.flipX ? w : 0, q.flipX ? w - sl : sl, q.flipX ? w - sr : sr, q.flipX ? 0 : w};
    const float sb = h - q.slice.bottom, st = q.slice.top;
    const float tvs[4] = {q.flipY ? 0 : h, q.flipY ? h - sb : sb, q.flipY ? h - st : st, q.flipY ? h : 0};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (us[i + 1] <= us[i] || vs[j + 1] <= vs[j]) continue;
        painter.Draw({us[i], us[i + 1], vs[j], vs[j + 1], tus[i], tus[i + 1], tvs[j], tvs[j + 1]});
      }
    }
    return;
  }

  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  switch (q.fill) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal:
      if (q.fillOrigin == 1) u0 = 1 - amount; else u1 = amount;
      break;
    case FillMethod::Vertical:
      if (q.fillOrigin == 1) v0 = 1 - amount; else v1 = amount;
      break;
    case FillMethod::Radial360:
      if (amount < 1) {
        painter.Fan(RadialRing(amount, q.fillOrigin, q.fillClockwise), w, h);
        return;
      }
      break;
  }
  painter.Draw({u0, u1, v0, v1, tu(u0), tu(u1), tv(v0), tv(v1)});
}

Canvas::TextSetting Canvas::SettingOf(const TextDraw& t) const {
  const Affine2& m = t.transform;
  const float scale = std::sqrt(m.c * m.c + m.d * m.d);  // output pixels per local unit, vertically
  TextSetting setting;
  setting.size = static_cast<int>(std::lround(t.fontSize * scale));
  setting.wrap = t.wrap ? std::max(1, static_cast<int>(std::lround(Bounds(m, t.box).size.x))) : 0;
  setting.align = t.hAlign == HAlign::Left ? 0 : t.hAlign == HAlign::Center ? 1 : 2;
  setting.outline = t.outline > 0 ? std::max(1, static_cast<int>(std::lround(t.outline * scale))) : 0;
  return setting;
}

std::string Canvas::TextKey(const TextDraw& t, const TextSetting& setting, int outlinePixels) const {
  return t.font + '\x1f' + std::to_string(setting.size) + '\x1f' + std::to_string(setting.align) + '\x1f' +
         std::to_string(setting.wrap) + '\x1f' + std::to_string(outlinePixels) + '\x1f' + t.text;
}

SDL_Surface* Canvas::SetText(const TextDraw& t, const TextSetting& setting, int outlinePixels) const {
  return fonts_.RenderWhite(t.text, t.font, setting.size, setting.align, setting.wrap, outlinePixels);
}

void Canvas::EndPassPreparing() {
  for (const Item& item : items_) {
    switch (item.kind) {
      case ItemKind::Copy:
        textures_.Prepare(*copies_[item.index].sprite);
        break;
      case ItemKind::Quad:
        if (quads_[item.index].sprite) textures_.Prepare(*quads_[item.index].sprite);
        break;
      case ItemKind::Text: {
        const TextDraw& t = texts_[item.index];
        const TextSetting setting = SettingOf(t);
        if (setting.size < 1) break;
        // The outline, when there is one, and the text over it, as DrawText sets them.
        const auto prepare = [&](int outline) {
          textures_.PrepareText(TextKey(t, setting, outline), [&] { return SetText(t, setting, outline); });
        };
        if (setting.outline > 0) prepare(setting.outline);
        prepare(0);
        break;
      }
    }
  }
  camera_ = nullptr;
}

void Canvas::DrawText(SDL_Renderer* renderer, const TextDraw& t) {
  const TextSetting setting = SettingOf(t);
  if (setting.size < 1) return;
  const Rect box = Bounds(t.transform, t.box);

  auto place = [&](const TextureEntry& e, float grow) {
    float x = box.MinX() - grow;
    if (t.hAlign == HAlign::Center) x = box.center.x - e.width / 2.0f;
    if (t.hAlign == HAlign::Right) x = box.MaxX() - e.width + grow;
    float y = box.MinY() - grow;
    if (t.vAlign == VAlign::Middle) y = box.center.y - e.height / 2.0f;
    if (t.vAlign == VAlign::Bottom) y = box.MaxY() - e.height + grow;
    return SDL_FRect{std::round(x), std::round(y), float(e.width), float(e.height)};
  };
  auto draw = [&](int outlinePixels, Color color) {
    const TextureEntry& e = textures_.Text(TextKey(t, setting, outlinePixels),
                                           [&] { return SetText(t, setting, outlinePixels); });
    if (!e.texture) return false;
    const SDL_Color c = ToSdl(color);
    e.Modulate(c.r, c.g, c.b, c.a);
    const SDL_FRect dst = place(e, float(outlinePixels));
    SDL_RenderCopyF(renderer, e.texture, nullptr, &dst);
    ++stats_.drawCalls;
    return true;
  };
  if (setting.outline > 0) draw(setting.outline, t.outlineColor);
  if (draw(0, t.color)) ++stats_.texts;
}

}  // namespace lh
