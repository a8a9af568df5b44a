#include "engine/prefs/Preferences.h"

#include <utility>

#include "engine/prefs/PrefSecret.h"

namespace lh {

Preferences::Preferences(std::filesystem::path folder)
    : folder_(std::move(folder)),
      database_(folder_),
      plain_(database_),
      protected_(database_, PrefSecret::ForFolder(folder_)) {}

bool Preferences::Save() {
  PrefCommit commit;
  plain_.AddChanges(commit);
  protected_.AddChanges(commit);
  if (!database_.Commit(commit)) return false;
  plain_.MarkSaved();
  protected_.MarkSaved();
  return true;
}

}  // namespace lh
