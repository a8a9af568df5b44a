#pragma once
// Consecutive pictures of one texture, one tint and one sampling, each copied into an upright
// rectangle: on a renderer that draws triangles in one go (opengl), a run of them is sent as one
// piece of geometry instead of one copy each, which is what thousands of sprites of one kind cost
// most of. The pictures come out the same as copies: the same corners, the same texture
// coordinates, the same two triangles per rectangle. A run of one is sent as a copy.
//
// The canvas adds to the run and sends it before any other drawing call, so the order on screen
// does not change.

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace lh {

struct TextureEntry;

class QuadRun {
 public:
  /// Whether `texture` tinted `color` continues the run (an empty run takes anything).
  bool Continues(const TextureEntry& texture, SDL_Color color) const;
  /// Adds the copy of the picture pixels `src` into the output pixels `dst`. The caller sends the
  /// run first when it does not continue.
  void Add(const TextureEntry& texture, SDL_Color color, const SDL_Rect& src, const SDL_Rect& dst);
  /// Draws what the run holds and empties it; returns the calls it took (0 when empty).
  int Send(SDL_Renderer* renderer);

 private:
  struct Copy {
    SDL_Rect src;
    SDL_Rect dst;
  };
  const TextureEntry* texture_ = nullptr;
  SDL_Color color_{};
  std::vector<Copy> rects_;
  std::vector<SDL_Vertex> vertices_;  // kept between frames, as the indices
  std::vector<int> indices_;
};

}  // namespace lh
