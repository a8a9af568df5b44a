#pragma once
// The functions of the mixer library the audio system calls, loaded when the first sound opens the
// audio device rather than at start-up (headless runs never open it). See
// engine/platform/SharedLibrary.h.

#include <SDL_mixer.h>

#include "engine/platform/SharedLibrary.h"

namespace lh {

struct MixerLibrary {
  decltype(&::Mix_Init) init = nullptr;
  decltype(&::Mix_Quit) quit = nullptr;
  decltype(&::Mix_OpenAudio) openAudio = nullptr;
  decltype(&::Mix_CloseAudio) closeAudio = nullptr;
  decltype(&::Mix_QuerySpec) querySpec = nullptr;
  decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&::Mix_SetPostMix) setPostMix = nullptr;
  /// The function behind loading an effect from a file (older mixers have that one as a macro over this).
  decltype(&::Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&::Mix_LoadMUS) loadMus = nullptr;
  decltype(&::Mix_FreeChunk) freeChunk = nullptr;
  decltype(&::Mix_FreeMusic) freeMusic = nullptr;
  /// The function behind playing an effect on a channel (older mixers: a macro with no time limit).
  decltype(&::Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&::Mix_Volume) volume = nullptr;
  decltype(&::Mix_Playing) playing = nullptr;
  decltype(&::Mix_HaltChannel) haltChannel = nullptr;
  decltype(&::Mix_Pause) pause = nullptr;
  decltype(&::Mix_Resume) resume = nullptr;
  decltype(&::Mix_PlayMusic) playMusic = nullptr;
  decltype(&::Mix_VolumeMusic) volumeMusic = nullptr;
  decltype(&::Mix_PlayingMusic) playingMusic = nullptr;
  decltype(&::Mix_HaltMusic) haltMusic = nullptr;
  decltype(&::Mix_PauseMusic) pauseMusic = nullptr;
  decltype(&::Mix_ResumeMusic) resumeMusic = nullptr;
  decltype(&::Mix_GetMusicPosition) getMusicPosition = nullptr;

  /// The table, loaded once on the first call; when the library is missing, the reason naming it.
  static const LoadedTable<MixerLibrary>& Get();
};

}  // namespace lh
