/*
 * Tries the language sources in order, taking a code only if the world's texts have it, and
 * refreshes labels only when the result changes.
 */
#include "core/LanguageChoice.h"

#include "engine/core/World.h"
#include "engine/platform/SystemLanguages.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/ui/Label.h"

namespace lh {

LanguageChoice::LanguageChoice(std::string forced) : forced_(std::move(forced)), system_(SystemLanguages()) {}

std::string LanguageChoice::Wanted(const World& world) const {
  const Texts& texts = world.GetTexts();
  if (!forced_.empty() && texts.Find(forced_)) return forced_;
  if (auto* prefs = world.GetSystem<PreferencesSystem>()) {
    const std::string chosen = prefs->Prefs().Plain().GetString(kPrefKey);
    if (texts.Find(chosen)) return chosen;
  }
  // With texts for "en", "de" and "es", system languages "fr", "de" give "de".
  for (const std::string& code : system_) {
    if (texts.Find(code)) return code;
  }
  return std::string(Texts::kReference);
}

void LanguageChoice::Apply(World& world) const {
  const std::string wanted = Wanted(world);
  // Apply runs every Input phase, so this exit spares the label search on ordinary frames.
  if (wanted == world.GetTexts().Current() || !world.GetTexts().Use(wanted)) return;
  for (Label* label : world.FindComponents<Label>()) label->FollowLanguage();
}

}  // namespace lh
