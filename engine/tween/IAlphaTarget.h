#pragma once
// Something whose opacity a tween can fade: widgets and panels implement it; sprite renderers have
// their own overload of Tween::Alpha.

namespace lh {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  /// Opacity, 0 (clear) .. 1 (opaque).
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace lh
