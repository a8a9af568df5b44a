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
// the timer's, not the program's.
const Present next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  if (next) next(renderer);
  _exit(0);
}
