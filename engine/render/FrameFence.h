#pragma once
// Keeps the GL renderer a few frames ahead at most of what it has finished drawing.
//
// A driver that never blocks at present (the software GL behind the offscreen video driver does
// not) lets frames queue up behind the one being drawn, and every queued frame holds its draw
// data: a windowed battle then grows to some 200 MB. Every few frames a fence goes in after the
// present and the fence before it is waited for, so a handful of frames are queued at most and the
// game's update still runs beside the drawing. On another renderer, or a GL without sync objects,
// it does nothing.

#include <memory>

struct SDL_Renderer;

namespace lh {

class FrameFence {
 public:
  FrameFence();
  ~FrameFence();
  FrameFence(const FrameFence&) = delete;
  FrameFence& operator=(const FrameFence&) = delete;

  /// Starts fencing the frames of `renderer` if it draws through GL with sync objects.
  void Attach(SDL_Renderer* renderer);
  /// Drops the pending fence while the renderer's GL context still exists.
  void Detach();
  /// Called right after each present: every few frames, fences it and waits for the fence before.
  void AfterPresent();

  /// Whether frames are being fenced (a GL renderer with sync objects is attached).
  bool Active() const { return gl_ != nullptr; }

 private:
  struct Gl;  // the GL sync functions and the fence of the frame before
  std::unique_ptr<Gl> gl_;
};

}  // namespace lh
