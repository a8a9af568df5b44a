#include "engine/render/QuadRun.h"

#include "engine/render/TextureCache.h"

namespace lh {
namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool QuadRun::Continues(const TextureEntry& texture, SDL_Color color) const {
  return rects_.empty() || (&texture == texture_ && SameColor(color, color_));
}

void QuadRun::Add(const TextureEntry& texture, SDL_Color color, const SDL_Rect& src, const SDL_Rect& dst) {
  texture_ = &texture;
  color_ = color;
  rects_.push_back({src, dst});
}

int QuadRun::Send(SDL_Renderer* renderer) {
  if (rects_.empty()) return 0;
  const TextureEntry& texture = *texture_;
  if (rects_.size() == 1) {
    texture.Modulate(color_.r, color_.g, color_.b, color_.a);
    SDL_RenderCopy(renderer, texture.texture, &rects_[0].src, &rects_[0].dst);
    rects_.clear();
    return 1;
  }
  // The corners and texture coordinates a copy has, in the order of the renderer's strip of two
  // triangles for it: top-left, top-right, bottom-left, bottom-right; the second triangle runs
  // bottom-left, top-right, bottom-right.
  vertices_.clear();
  indices_.clear();
  const float w = float(texture.width), h = float(texture.height);
  for (const Copy& c : rects_) {
    const float x0 = float(c.dst.x), y0 = float(c.dst.y);
    const float x1 = float(c.dst.x + c.dst.w), y1 = float(c.dst.y + c.dst.h);
    const float u0 = float(c.src.x) / w, v0 = float(c.src.y) / h;
    const float u1 = float(c.src.x + c.src.w) / w, v1 = float(c.src.y + c.src.h) / h;
    const int first = int(vertices_.size());
    vertices_.push_back({{x0, y0}, color_, {u0, v0}});
    vertices_.push_back({{x1, y0}, color_, {u1, v0}});
    vertices_.push_back({{x0, y1}, color_, {u0, v1}});
    vertices_.push_back({{x1, y1}, color_, {u1, v1}});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  }
  // The vertex colour carries the tint here.
  texture.Modulate(255, 255, 255, 255);
  SDL_RenderGeometry(renderer, texture.texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
  rects_.clear();
  return 1;
}

}  // namespace lh
