#include "engine/render/FrameFence.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>

namespace lh {

namespace {

/// Frames between two fences. Each fence costs the software GL a flush of its own (at 1,000 sprites
/// an uncapped frame takes about a fifth longer with one on every frame); one on every second frame
/// costs half that and holds a battle at 137 MB instead of 133 (every fourth: 149, none: 176).
constexpr int kFramesPerFence = 2;

/// Longest wait for the frames behind a fence: a frame this slow is shown late rather than the game
/// held up.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;

}  // namespace

struct FrameFence::Gl {
  PFNGLFENCESYNCPROC fenceSync = nullptr;
  PFNGLCLIENTWAITSYNCPROC clientWaitSync = nullptr;
  PFNGLDELETESYNCPROC deleteSync = nullptr;
  GLsync pending = nullptr;  // the last fence, kFramesPerFence frames back
  int framesSinceFence = 0;
};

FrameFence::FrameFence() = default;

FrameFence::~FrameFence() { Detach(); }

void FrameFence::Attach(SDL_Renderer* renderer) {
  Detach();
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return;
  // SDL's desktop GL renderer keeps its context current after a present, where the fence goes.
  if (std::strcmp(info.name, "opengl") != 0) return;
  auto gl = std::make_unique<Gl>();
  gl->fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
  gl->clientWaitSync = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
  gl->deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
  if (!gl->fenceSync || !gl->clientWaitSync || !gl->deleteSync) return;
  gl_ = std::move(gl);
}

void FrameFence::Detach() {
  if (gl_ && gl_->pending) gl_->deleteSync(gl_->pending);
  gl_.reset();
}

void FrameFence::AfterPresent() {
  if (!gl_ || ++gl_->framesSinceFence < kFramesPerFence) return;
  gl_->framesSinceFence = 0;
  if (gl_->pending) {
    gl_->clientWaitSync(gl_->pending, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    gl_->deleteSync(gl_->pending);
  }
  gl_->pending = gl_->fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace lh
