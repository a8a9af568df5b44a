#pragma once
// SDL itself is opened at its first use, like the mixer and the network (SharedLibrary.h): the
// programs do not link it. Debian's SDL brings some 45 libraries of its own (sound servers, X11,
// Wayland, D-Bus, codecs) that the loader would map and relocate at every start; a headless battle
// uses none of them and never loads SDL at all.
//
// SdlLibrary.cpp defines each SDL function the engine calls, with the header's own declaration; each
// forwards to the library, loading it on the first call. A new SDL call in the engine that is not
// listed there fails the link with an undefined reference: add it to the list. A handful of calls
// are answered without loading the library where the answer is known: no subsystem is running
// (SDL_WasInit, SDL_QuitSubSystem), nothing to free, and hints set before SDL is loaded are kept and
// given to it, in order, as it loads. A function defined by a preloaded library (LD_PRELOAD) is
// called in SDL's place, as it is for a program linked to SDL.

namespace lh {

/// True once SDL has been loaded in this process (by any of the calls above).
bool SdlLibraryLoaded();

}  // namespace lh
