#include "core/AudioController.h"

#include "core/Master.h"
#include "engine/core/Entity.h"

namespace lh {

void AudioController::Describe(ClassInfo<AudioController>& c) { c.Field("volumne", &AudioController::volumne); }

void AudioController::Awake() {
  GetEntity().KeepOnSceneLoad();
  if (!Master::Audio) Master::Audio = this;
}

void AudioController::PlaySound(const std::string& soundName, float thisVolumne) {
  (void)soundName;
  (void)thisVolumne;  // the audio outputs arrive with the mixer module
}

}  // namespace lh
