#pragma once
// Which language the game speaks: the one a scripted run names (--lang), else the player's choice
// (the preference "Language": "en", "de", "es"), else the first of the system's languages that the
// game ships, else English. The preference is read again every frame, so a choice made in the
// settings shows at once on every keyed label and on each text the game fills in after it.

#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace lh {

class LanguageChoice : public WorldSystem {
 public:
  /// The preference key of the player's language.
  static constexpr const char* kPrefKey = "Language";

  /// `forced`: a language for the whole run that the preference does not change; empty for none.
  /// The system's languages are read here, once for the run.
  explicit LanguageChoice(std::string forced);

  /// The language that should be in use now.
  std::string Wanted(const World& world) const;
  /// Switches the world's texts to Wanted().
  void Apply(World& world) const;

  void OnPhase(World& world, FramePhase phase) override {
    if (phase == FramePhase::Input) Apply(world);
  }

 private:
  std::string forced_;
  std::vector<std::string> system_;
};

}  // namespace lh
