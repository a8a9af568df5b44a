#pragma once
// A sound of the resource store ("Audios/Sounds/snd_click"). Effects are decoded once into memory;
// music is streamed from its file while it plays.

#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace lh {

struct AudioClip {
  std::string path;            ///< resource path without extension
  std::string name;            ///< last part of the path
  bool streamed = false;       ///< music: read from the file while playing
  Mix_Chunk* chunk = nullptr;  ///< decoded samples of an effect
  Mix_Music* music = nullptr;  ///< stream of a music clip
  /// Length in seconds, read from the file when there is no audio device (0 when unknown).
  double seconds = 0;
};

}  // namespace lh
