/*
 * Fills one table of function pointers from the SDL2_mixer shared library and hands that same
 * table to every caller. The header gives only the types of the functions; their addresses come
 * from the library when Get first runs. The callback pairs each member with one exported symbol,
 * so a member added to the struct needs its own line here, or its pointer stays null.
 */
#include "engine/audio/MixerLibrary.h"

namespace lh {

// Threads that make the first call together wait for one load, as the language promises for a
// local static. Later calls return the stored outcome.
const LoadedTable<MixerLibrary>& MixerLibrary::Get() {
  // Process-wide by nature, as dlopen itself: a function-local static, loaded once.
  static const LoadedTable<MixerLibrary> loaded("libSDL2_mixer-2.0.so.0", [](const SharedLibrary& library, MixerLibrary& mix) {
    LH_BIND_FUNCTION(library, mix.init, Mix_Init);
    LH_BIND_FUNCTION(library, mix.quit, Mix_Quit);
    LH_BIND_FUNCTION(library, mix.openAudio, Mix_OpenAudio);
    LH_BIND_FUNCTION(library, mix.closeAudio, Mix_CloseAudio);
    LH_BIND_FUNCTION(library, mix.querySpec, Mix_QuerySpec);
    LH_BIND_FUNCTION(library, mix.allocateChannels, Mix_AllocateChannels);
    LH_BIND_FUNCTION(library, mix.setPostMix, Mix_SetPostMix);
    LH_BIND_FUNCTION(library, mix.loadWavRw, Mix_LoadWAV_RW);
    LH_BIND_FUNCTION(library, mix.loadMus, Mix_LoadMUS);
    LH_BIND_FUNCTION(library, mix.freeChunk, Mix_FreeChunk);
    LH_BIND_FUNCTION(library, mix.freeMusic, Mix_FreeMusic);
    LH_BIND_FUNCTION(library, mix.playChannelTimed, Mix_PlayChannelTimed);
    LH_BIND_FUNCTION(library, mix.volume, Mix_Volume);
    LH_BIND_FUNCTION(library, mix.playing, Mix_Playing);
    LH_BIND_FUNCTION(library, mix.haltChannel, Mix_HaltChannel);
    LH_BIND_FUNCTION(library, mix.pause, Mix_Pause);
    LH_BIND_FUNCTION(library, mix.resume, Mix_Resume);
    LH_BIND_FUNCTION(library, mix.playMusic, Mix_PlayMusic);
    LH_BIND_FUNCTION(library, mix.volumeMusic, Mix_VolumeMusic);
    LH_BIND_FUNCTION(library, mix.playingMusic, Mix_PlayingMusic);
    LH_BIND_FUNCTION(library, mix.haltMusic, Mix_HaltMusic);
    LH_BIND_FUNCTION(library, mix.pauseMusic, Mix_PauseMusic);
    LH_BIND_FUNCTION(library, mix.resumeMusic, Mix_ResumeMusic);
    LH_BIND_FUNCTION(library, mix.getMusicPosition, Mix_GetMusicPosition);
  });
  return loaded;
}

}  // namespace lh
