#pragma once
// A world with an audio system over a small resource folder of real sound files: two effects (20 s
// tones) and two music tracks (30 s tones, under the streamed music folder).

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "tests/engine/audio/ToneFile.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {

class AudioWorld {
 public:
  explicit AudioWorld(AudioOutput output) {
    const std::filesystem::path root = folder.Path();
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes/BuildSettings.xml") << "<BuildSettings><Scene name=\"Empty\"/></BuildSettings>\n";
    std::ofstream(root / "Scenes/Empty.xml") << "<Scene/>\n";
    WriteTone(root / "Audios/Sounds/snd_long.wav", 20);
    WriteTone(root / "Audios/Sounds/UnitShoots/snd_unitShoot_01.wav", 20, 660);
    WriteTone(root / "Audios/Musics/bg_theme.wav", 30);
    WriteTone(root / "Audios/Musics/bg_other.wav", 30, 330);
    RegisterEngineComponents(registry);
    WorldOptions options;
    options.resources = root;
    world = std::make_unique<World>(registry, options);
    audio = &world->AddSystem<AudioSystem>(world->GetResources(), output);
  }
  ~AudioWorld() { world.reset(); }

  AudioSource& AddSource(const std::string& name, const std::string& clip = "") {
    auto& source = world->CreateEntity(name).AddComponent<AudioSource>();
    if (!clip.empty()) source.SetClip(clip);
    return source;
  }
  /// Volume of each effect the source plays, in channel order of starting.
  std::vector<int> Volumes(const AudioSource& source) const {
    std::vector<int> volumes;
    for (const auto& p : source.PlayingEffects()) volumes.push_back(audio->ChannelVolume(p.channel));
    return volumes;
  }

  TempFolder folder;
  ComponentRegistry registry;
  std::unique_ptr<World> world;
  AudioSystem* audio = nullptr;
};

}  // namespace lh::test
