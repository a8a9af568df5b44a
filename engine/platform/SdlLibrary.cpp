/*
 * Defines SDL's functions under their own names and passes each call through a table of pointers
 * into the library, which is opened when the table is first needed. The function list generates
 * the table's slots, their binding and the search for preloaded replacements; the forwarders at
 * the end are written by hand. Hints set before the load are queued under a mutex and replayed
 * while the table is being built, before any forwarder can use it. A few calls check whether SDL
 * is loaded and return at once when it is not. If the load fails, the process ends.
 */
#include "engine/platform/SdlLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SharedLibrary.h"

// Every SDL function the engine (and its fuzz targets) calls but SDL_SetError (its format attribute does not carry over
// to a template argument; bound by hand). Keep the list sorted; each name also needs its forwarder
// below.
#define LH_SDL_FUNCTIONS(X)                                                                          \
  X(SDL_AddEventWatch) X(SDL_ClearError) X(SDL_ConvertSurfaceFormat) X(SDL_CreateRGBSurfaceWithFormat)                 \
  X(SDL_CreateRenderer) X(SDL_CreateSoftwareRenderer) X(SDL_CreateTextureFromSurface)                \
  X(SDL_CreateWindow) X(SDL_DelEventWatch) X(SDL_Delay) X(SDL_DestroyRenderer) X(SDL_DestroyTexture) \
  X(SDL_DestroyWindow) X(SDL_FreeSurface) X(SDL_FreeWAV) X(SDL_GL_GetProcAddress) X(SDL_GetBasePath) \
  X(SDL_GetCurrentAudioDriver) X(SDL_GetError) X(SDL_GetKeyFromName) X(SDL_GetKeyName)               \
  X(SDL_GetPerformanceCounter) X(SDL_GetPerformanceFrequency) X(SDL_GetPrefPath)                     \
  X(SDL_GetPreferredLocales) X(SDL_GetRendererInfo) X(SDL_GetRendererOutputSize)                     \
  X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_LoadWAV_RW) X(SDL_OpenURL) X(SDL_PollEvent)        \
  X(SDL_QuitSubSystem) X(SDL_RWFromConstMem) X(SDL_RWFromFile) X(SDL_RWclose) X(SDL_RenderClear)     \
  X(SDL_RenderCopy) X(SDL_RenderCopyEx) X(SDL_RenderCopyF) X(SDL_RenderFillRect) X(SDL_RenderFlush)  \
  X(SDL_RenderGeometry) X(SDL_RenderPresent) X(SDL_RenderReadPixels) X(SDL_RenderSetClipRect)        \
  X(SDL_SetHint) X(SDL_SetHintWithPriority) X(SDL_SetRenderDrawBlendMode)            \
  X(SDL_SetRenderDrawColor) X(SDL_SetTextureAlphaMod) X(SDL_SetTextureBlendMode)                     \
  X(SDL_SetTextureColorMod) X(SDL_SetTextureScaleMode) X(SDL_SetWindowFullscreen)                    \
  X(SDL_SetWindowIcon) X(SDL_SetWindowMinimumSize) X(SDL_StartTextInput) X(SDL_StopTextInput)        \
  X(SDL_TLSCleanup) X(SDL_WasInit) X(SDL_free)

namespace lh {
namespace {

// One pointer per SDL function, each named after the function it points to. A slot for SDL_Delay
// expands to `decltype(&::SDL_Delay) SDL_Delay;`, and the leading `::` makes the type come from
// SDL's header rather than from the member being declared.
struct SdlTable {
#define LH_SDL_SLOT(name) decltype(&::name) name;
  LH_SDL_FUNCTIONS(LH_SDL_SLOT)
#undef LH_SDL_SLOT
  int (*SDL_SetError)(const char* format, ...);
};

/// A hint set before SDL was loaded, given to it as it loads.
struct KeptHint {
  // Name and value are copies, since the caller's strings need not live until the load.
  std::string name;
  // Empty for a null value, which is replayed as null and stays distinct from an empty text.
  std::optional<std::string> value;
  SDL_HintPriority priority;
};

// Guards the kept hints and the moment `loaded` turns true. Being a function-local static, it is
// ready even when a static initialiser in another source file sets a hint.
std::mutex& HintGate() {
  static std::mutex gate;
  return gate;
}
std::vector<KeptHint>& KeptHints() {
  static std::vector<KeptHint> hints;
  return hints;
}
// Turns true once, under HintGate, after the kept hints were replayed. It is atomic because
// SdlLibraryLoaded reads it without the lock.
std::atomic<bool> loaded{false};

// Builds the table in a fixed order: bind SDL's own functions, let preloaded ones replace them,
// replay the hints, then set `loaded`. It runs once, as the initialiser of the static in Sdl, so
// nothing in here may call a forwarder or Sdl itself: that would re-enter the unfinished
// initialisation.
SdlTable Load() {
  try {
    // Bound lazily, as the program's own link bound it: of SDL's many dependencies a run calls few.
    const SharedLibrary library("libSDL2-2.0.so.0", SharedLibrary::Binding::Lazy);
    SdlTable table{};
// The macro compares the slot's type with the header's declaration at compile time, then looks the
// name up in the library.
#define LH_SDL_BIND(name) LH_BIND_FUNCTION(library, table.name, name);
    // A name the library lacks throws here, so a table that is returned has no null slots.
    LH_SDL_FUNCTIONS(LH_SDL_BIND)
#undef LH_SDL_BIND
    library.Bind(table.SDL_SetError, "SDL_SetError");
    // A library preloaded into the program (LD_PRELOAD) that defines an SDL function is called
    // instead of SDL's own, as it would be with SDL linked.
#define LH_SDL_PRELOADED(name) \
  if (void* preloaded = dlsym(RTLD_NEXT, #name)) table.name = reinterpret_cast<decltype(table.name)>(preloaded);
    // RTLD_NEXT starts the search after this program, which defines the same names itself; a
    // search from the start would find the forwarders, and they would call themselves through the
    // table. SDL was opened with RTLD_LOCAL, so it is not found here either, and a slot without a
    // preloaded function keeps SDL's own.
    LH_SDL_FUNCTIONS(LH_SDL_PRELOADED)
#undef LH_SDL_PRELOADED
    const std::lock_guard<std::mutex> hold(HintGate());
    // Replayed in the order they were set, so of two settings of one hint with equal priority the
    // later wins. The call goes through the local table because the shared one does not exist yet.
    for (const KeptHint& hint : KeptHints()) {
      table.SDL_SetHintWithPriority(hint.name.c_str(), hint.value ? hint.value->c_str() : nullptr, hint.priority);
    }
    KeptHints().clear();
    // Set while the lock is still held. A thread in KeepHint therefore either queued its hint
    // before the replay or sees true and sets it through SDL; no hint falls between the two.
    loaded = true;
    // The SharedLibrary object goes away here but does not close its handle, so the copied
    // pointers stay valid.
    return table;
  } catch (const SharedLibraryError& e) {
    // The program cannot go on without it, as it could not start without it when it was linked.
    std::fprintf(stderr, "lanehold: %s\n", e.what());
    // Ends without running exit handlers or static destructors; an SDL call from one of them would
    // come back into the table's unfinished initialisation.
    std::_Exit(127);
  }
}

// The table, loaded by the first caller. C++ initialises a local static once, so other threads
// arriving meanwhile wait for the load and then share the same table.
const SdlTable& Sdl() {
  static const SdlTable table = Load();
  return table;
}

/// Keeps the hint for the load when SDL is not loaded yet; false when it is, and the caller sets it.
bool KeepHint(const char* name, const char* value, SDL_HintPriority priority, SDL_bool& result) {
  // Held across both the check and the push, so the load cannot replay the list in between.
  const std::lock_guard<std::mutex> hold(HintGate());
  if (loaded) return false;
  // What SDL answers: a hint below the override priority gives way to its environment variable.
  result = priority < SDL_HINT_OVERRIDE && std::getenv(name) ? SDL_FALSE : SDL_TRUE;
  // Queued even when the answer is SDL_FALSE, leaving the final decision to SDL at the replay.
  KeptHints().push_back({name, value ? std::optional<std::string>(value) : std::nullopt, priority});
  return true;
}

}  // namespace

// False may be out of date as soon as it is returned if another thread is loading. True can come
// just before the table is finished, and a following Sdl() call then waits for it.
bool SdlLibraryLoaded() { return loaded; }

}  // namespace lh

using lh::Sdl;

extern "C" {

// Answered without the library while it is not loaded.
Uint32 SDLCALL SDL_WasInit(Uint32 flags) { return lh::SdlLibraryLoaded() ? Sdl().SDL_WasInit(flags) : 0; }
// Without the library no subsystem can have been started, so a shutdown path may call this without
// causing a load.
void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
  if (lh::SdlLibraryLoaded()) Sdl().SDL_QuitSubSystem(flags);
}
// A thread that ends before SDL is loaded has no SDL thread data to release.
void SDLCALL SDL_TLSCleanup(void) {
  if (lh::SdlLibraryLoaded()) Sdl().SDL_TLSCleanup();
}
// Null returns without a load; any other block goes back to the library's own allocator.
void SDLCALL SDL_free(void* mem) {
  if (mem) Sdl().SDL_free(mem);
}
// Queues the hint before the load and passes it to SDL afterwards. A null name skips the queue,
// which could not copy it, and goes to SDL, loading it if needed.
SDL_bool SDLCALL SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
  SDL_bool result = SDL_FALSE;
  if (name && lh::KeepHint(name, value, priority, result)) return result;
  return Sdl().SDL_SetHintWithPriority(name, value, priority);
}
// Queued with normal priority, the one SDL gives a hint set without a priority.
SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value) {
  SDL_bool result = SDL_FALSE;
  if (name && lh::KeepHint(name, value, SDL_HINT_NORMAL, result)) return result;
  return Sdl().SDL_SetHint(name, value);
}
// The arguments of one variadic function cannot be handed on to another, so the text is formatted
// here first. Unlike the hints, an error message loads the library.
int SDLCALL SDL_SetError(const char* format, ...) {
  char message[1024];  // SDL's own error buffer holds as much
  va_list arguments;
  va_start(arguments, format);
  // Cuts a longer message to 1023 characters and the closing zero.
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  // Passed as an argument and not as the format: a finished text such as "50%" would otherwise
  // have its percent sign read as a conversion.
  return Sdl().SDL_SetError("%s", message);
}

// Forwarded, loading the library on the first call.
void SDLCALL SDL_AddEventWatch(SDL_EventFilter filter, void* userdata) { Sdl().SDL_AddEventWatch(filter, userdata); }
void SDLCALL SDL_ClearError(void) { Sdl().SDL_ClearError(); }
SDL_Surface* SDLCALL SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
  return Sdl().SDL_ConvertSurfaceFormat(src, pixel_format, flags);
}
SDL_Surface* SDLCALL SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
  return Sdl().SDL_CreateRGBSurfaceWithFormat(flags, width, height, depth, format);
}
SDL_Renderer* SDLCALL SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  return Sdl().SDL_CreateRenderer(window, index, flags);
}
SDL_Renderer* SDLCALL SDL_CreateSoftwareRenderer(SDL_Surface* surface) { return Sdl().SDL_CreateSoftwareRenderer(surface); }
SDL_Texture* SDLCALL SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  return Sdl().SDL_CreateTextureFromSurface(renderer, surface);
}
SDL_Window* SDLCALL SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  return Sdl().SDL_CreateWindow(title, x, y, w, h, flags);
}
// SDL finds the watch by filter and userdata together, so both must be the values given to
// SDL_AddEventWatch.
void SDLCALL SDL_DelEventWatch(SDL_EventFilter filter, void* userdata) { Sdl().SDL_DelEventWatch(filter, userdata); }
void SDLCALL SDL_Delay(Uint32 ms) { Sdl().SDL_Delay(ms); }
void SDLCALL SDL_DestroyRenderer(SDL_Renderer* renderer) { Sdl().SDL_DestroyRenderer(renderer); }
void SDLCALL SDL_DestroyTexture(SDL_Texture* texture) { Sdl().SDL_DestroyTexture(texture); }
void SDLCALL SDL_DestroyWindow(SDL_Window* window) { Sdl().SDL_DestroyWindow(window); }
void SDLCALL SDL_FreeSurface(SDL_Surface* surface) { Sdl().SDL_FreeSurface(surface); }
void SDLCALL SDL_FreeWAV(Uint8* audio_buf) { Sdl().SDL_FreeWAV(audio_buf); }
// The address returned is called directly by whoever asked for it, without passing through the
// table.
void* SDLCALL SDL_GL_GetProcAddress(const char* proc) { return Sdl().SDL_GL_GetProcAddress(proc); }
// Like the other results, the string reaches the caller as SDL made it; it belongs to the caller
// and is released with SDL_free above.
char* SDLCALL SDL_GetBasePath(void) { return Sdl().SDL_GetBasePath(); }
const char* SDLCALL SDL_GetCurrentAudioDriver(void) { return Sdl().SDL_GetCurrentAudioDriver(); }
// Asks SDL even when nothing has failed yet, so it too loads the library if it comes first.
const char* SDLCALL SDL_GetError(void) { return Sdl().SDL_GetError(); }
SDL_Keycode SDLCALL SDL_GetKeyFromName(const char* name) { return Sdl().SDL_GetKeyFromName(name); }
const char* SDLCALL SDL_GetKeyName(SDL_Keycode key) { return Sdl().SDL_GetKeyName(key); }
Uint64 SDLCALL SDL_GetPerformanceCounter(void) { return Sdl().SDL_GetPerformanceCounter(); }
Uint64 SDLCALL SDL_GetPerformanceFrequency(void) { return Sdl().SDL_GetPerformanceFrequency(); }
char* SDLCALL SDL_GetPrefPath(const char* org, const char* app) { return Sdl().SDL_GetPrefPath(org, app); }
SDL_Locale* SDLCALL SDL_GetPreferredLocales(void) { return Sdl().SDL_GetPreferredLocales(); }
int SDLCALL SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
  return Sdl().SDL_GetRendererInfo(renderer, info);
}
int SDLCALL SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
  return Sdl().SDL_GetRendererOutputSize(renderer, w, h);
}
void SDLCALL SDL_GetWindowSize(SDL_Window* window, int* w, int* h) { Sdl().SDL_GetWindowSize(window, w, h); }
// If this is the call that loads SDL, the kept hints are in place before the subsystem starts and
// reads them.
int SDLCALL SDL_InitSubSystem(Uint32 flags) { return Sdl().SDL_InitSubSystem(flags); }
// On success the sample buffer is SDL's allocation and goes back through SDL_FreeWAV. A nonzero
// `freesrc` hands `src` over, so the caller must not close it again.
SDL_AudioSpec* SDLCALL SDL_LoadWAV_RW(SDL_RWops* src, int freesrc, SDL_AudioSpec* format, Uint8** audio_buf,
                                      Uint32* audio_len) {
  return Sdl().SDL_LoadWAV_RW(src, freesrc, format, audio_buf, audio_len);
}
int SDLCALL SDL_OpenURL(const char* url) { return Sdl().SDL_OpenURL(url); }
int SDLCALL SDL_PollEvent(SDL_Event* event) { return Sdl().SDL_PollEvent(event); }
// SDL reads the caller's memory in place, so it must outlive the returned stream.
SDL_RWops* SDLCALL SDL_RWFromConstMem(const void* mem, int size) { return Sdl().SDL_RWFromConstMem(mem, size); }
SDL_RWops* SDLCALL SDL_RWFromFile(const char* file, const char* mode) { return Sdl().SDL_RWFromFile(file, mode); }
int SDLCALL SDL_RWclose(SDL_RWops* context) { return Sdl().SDL_RWclose(context); }
int SDLCALL SDL_RenderClear(SDL_Renderer* renderer) { return Sdl().SDL_RenderClear(renderer); }
int SDLCALL SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                           const SDL_Rect* dstrect) {
  return Sdl().SDL_RenderCopy(renderer, texture, srcrect, dstrect);
}
int SDLCALL SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                             const SDL_Rect* dstrect, const double angle, const SDL_Point* center,
                             const SDL_RendererFlip flip) {
  return Sdl().SDL_RenderCopyEx(renderer, texture, srcrect, dstrect, angle, center, flip);
}
int SDLCALL SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                            const SDL_FRect* dstrect) {
  return Sdl().SDL_RenderCopyF(renderer, texture, srcrect, dstrect);
}
int SDLCALL SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  return Sdl().SDL_RenderFillRect(renderer, rect);
}
int SDLCALL SDL_RenderFlush(SDL_Renderer* renderer) { return Sdl().SDL_RenderFlush(renderer); }
int SDLCALL SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                               int num_vertices, const int* indices, int num_indices) {
  return Sdl().SDL_RenderGeometry(renderer, texture, vertices, num_vertices, indices, num_indices);
}
void SDLCALL SDL_RenderPresent(SDL_Renderer* renderer) { Sdl().SDL_RenderPresent(renderer); }
int SDLCALL SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                                 int pitch) {
  return Sdl().SDL_RenderReadPixels(renderer, rect, format, pixels, pitch);
}
// A null `rect` is passed on as it is and turns clipping off.
int SDLCALL SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  return Sdl().SDL_RenderSetClipRect(renderer, rect);
}
int SDLCALL SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
  return Sdl().SDL_SetRenderDrawBlendMode(renderer, blendMode);
}
int SDLCALL SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return Sdl().SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
int SDLCALL SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) { return Sdl().SDL_SetTextureAlphaMod(texture, alpha); }
int SDLCALL SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
  return Sdl().SDL_SetTextureBlendMode(texture, blendMode);
}
int SDLCALL SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
  return Sdl().SDL_SetTextureColorMod(texture, r, g, b);
}
int SDLCALL SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
  return Sdl().SDL_SetTextureScaleMode(texture, scaleMode);
}
// Flags of 0 return the window to windowed mode.
int SDLCALL SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) { return Sdl().SDL_SetWindowFullscreen(window, flags); }
void SDLCALL SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) { Sdl().SDL_SetWindowIcon(window, icon); }
void SDLCALL SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
  Sdl().SDL_SetWindowMinimumSize(window, min_w, min_h);
}
void SDLCALL SDL_StartTextInput(void) { Sdl().SDL_StartTextInput(); }
void SDLCALL SDL_StopTextInput(void) { Sdl().SDL_StopTextInput(); }

}  // extern "C"
