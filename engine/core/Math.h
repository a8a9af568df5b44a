#pragma once
// Small value types shared by every module: 2-D vectors, colours, rectangles and a 2-D affine transform.

#include <cmath>

namespace lh {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

/// Colour with channels in 0..1, straight (not premultiplied) alpha.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  constexpr bool operator==(const Color&) const = default;
};

/// Axis-aligned rectangle given by its centre and full size.
struct Rect {
  Vec2 center;
  Vec2 size;

  constexpr float MinX() const { return center.x - size.x / 2; }
  constexpr float MaxX() const { return center.x + size.x / 2; }
  constexpr float MinY() const { return center.y - size.y / 2; }
  constexpr float MaxY() const { return center.y + size.y / 2; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= MinX() && p.x <= MaxX() && p.y >= MinY() && p.y <= MaxY();
  }
  constexpr bool Overlaps(const Rect& o) const {
    return MinX() <= o.MaxX() && o.MinX() <= MaxX() && MinY() <= o.MaxY() && o.MinY() <= MaxY();
  }
};

/// 2-D affine transform: p' = (a c; b d) p + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translation, then rotation in degrees (counter-clockwise), then scale, applied to local points.
  static Affine2 FromTRS(Vec2 t, float rotationDegrees, Vec2 s) {
    // Almost nothing turns: skip the trigonometry then (the same matrix, exactly).
    if (rotationDegrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
    const float rad = rotationDegrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const {
    const float det = a * d - b * c;
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace lh
