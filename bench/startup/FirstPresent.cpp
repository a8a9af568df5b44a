// Preloaded into a program (LD_PRELOAD), ends it the moment its first frame has been shown: the
// first SDL_RenderPresent runs, and the process exits at once with status 0, skipping its teardown.
// The wall time of such a run is then the time from exec to the first picture on screen, for the
// game and for the bare window program alike.

#include <dlfcn.h>
#include <unistd.h>

struct SDL_Renderer;

namespace {

using Present = void (*)(SDL_Renderer*);

// Looked up as the library is loaded, before the program starts any thread: a look-up at the first
// present would wait for whatever library another thread is loading just then, and that wait is
// the timer's, not the program's. That holds for a program linked to SDL (the bare window); the
// game opens SDL itself later, and SDL is then found among the loaded libraries at the first call.
const Present linked = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));

Present Opened() {
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  return sdl ? reinterpret_cast<Present>(dlsym(sdl, "SDL_RenderPresent")) : nullptr;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  if (const Present next = linked ? linked : Opened()) next(renderer);
  _exit(0);
}
