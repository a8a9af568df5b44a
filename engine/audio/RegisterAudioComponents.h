#pragma once
// Adds the audio module's components to the registry.

namespace lh {
class ComponentRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);
}  // namespace lh
