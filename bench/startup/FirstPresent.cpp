// Preloaded into a program (LD_PRELOAD), ends it the moment its first frame has been shown: the
// first SDL_RenderPresent runs, and the process exits at once with status 0, skipping its teardown.
// The wall time of such a run is then the time from exec to the first picture on screen, for the
// game and for the bare window program alike.

#include <dlfcn.h>
#include <unistd.h>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (next) next(renderer);
  _exit(0);
}
