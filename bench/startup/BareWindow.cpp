// The yardstick of the game's start: the least an SDL program does to put a picture on screen.
// It starts SDL's video, opens a 1280 x 720 window as the game does (resizable, high-dpi, centred),
// makes the renderer the game would get, clears to the splash colour and shows that frame. Run
// under the first-present library it ends there; alone it keeps the window for `--frames N`.
// With `--picture` the frame also shows a blended picture (made in memory, so no image library is
// linked), at its own size and scaled: what the first textured draw costs the renderer, which a
// cleared frame never asks of it.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int frames = 1;
  bool software = false;
  bool picture = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--software") == 0) {
      software = true;
    } else if (std::strcmp(argv[i], "--picture") == 0) {
      picture = true;
    } else {
      std::fprintf(stderr, "usage: %s [--frames N] [--software] [--picture]\n", argv[0]);
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "cannot draw into the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* texture = nullptr;
  if (picture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      auto* pixels = static_cast<Uint32*>(surface->pixels);
      for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
          pixels[y * surface->pitch / 4 + x] = (Uint32(y) << 24) | (Uint32(x / 2) << 16) | (Uint32(y) << 8) | 0x80u;
        }
      }
      texture = SDL_CreateTextureFromSurface(renderer, surface);
      SDL_FreeSurface(surface);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 20, 26, 41, 255);
    SDL_RenderClear(renderer);
    if (texture) {
      const SDL_Rect own{384, 232, 512, 256};
      const SDL_Rect scaled{40, 40, 300, 150};
      SDL_RenderCopy(renderer, texture, nullptr, &own);
      SDL_RenderCopy(renderer, texture, nullptr, &scaled);
    }
    SDL_RenderPresent(renderer);
  }
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
