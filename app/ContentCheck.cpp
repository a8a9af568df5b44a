/*
 * Gathers the problems of one resource folder into a single list. The tables are checked from the
 * folder alone; then a World holding the game's component classes is built on it, and the
 * remaining checks read that World's templates and resources. A check that returns problems does
 * not keep the next from running.
 */
#include "app/ContentCheck.h"

#include "app/GameComponents.h"
#include "core/ResourceReferences.h"
#include "data/DataCheck.h"
#include "data/MediaCheck.h"
#include "data/StringsCheck.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "progress/TutorialController.h"

namespace lh {

std::vector<DataError> ContentCheck::Run(const std::filesystem::path& folder) {
  std::vector<DataError> problems = DataCheck::Run(Resources(folder));
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  // A DataError thrown in this block skips the checks after it, but the problems already gathered
  // are kept and it joins them.
  try {
    WorldOptions options;
    options.resources = folder;
    World world(registry, options);
    for (DataError& problem : world.Templates().CheckAll()) problems.push_back(std::move(problem));
    for (DataError& problem : ResourceReferences::Check(world.GetResources())) problems.push_back(std::move(problem));
    for (DataError& problem : MediaCheck::Run(world.GetResources())) problems.push_back(std::move(problem));
    for (DataError& problem : StringsCheck::Glyphs(world.GetResources())) problems.push_back(std::move(problem));
    for (DataError& problem : StringsCheck::Fit(world.GetResources())) problems.push_back(std::move(problem));
    // A folder without the overlay template adds no problem here.
    if (const Template* overlay = world.Templates().FindTemplate(TutorialController::kTutorialRootPath)) {
      for (DataError& problem : TutorialController::CheckTemplate(*overlay)) problems.push_back(std::move(problem));
    }
  } catch (const DataError& e) {
    problems.push_back(e);  // the layer names or the list of scenes
  }
  return problems;
}

}  // namespace lh
