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
  if (database_.Batching()) {
    // Both stores are written when the batch closes.
    database_.DeferSave(PrefTable::Plain);
    database_.DeferSave(PrefTable::Protected);
    return true;
  }
  PrefCommit commit;
  plain_.AddChanges(commit);
  protected_.AddChanges(commit);
  if (!database_.Commit(commit)) return false;
  plain_.MarkSaved();
  protected_.MarkSaved();
  return true;
}

Preferences::SaveBatch::~SaveBatch() {
  PrefDatabase& database = prefs_.database_;
  if (--database.batches_ > 0) return;
  // Only the stores that were asked to save: the other's changes wait for their own save.
  const bool plain = std::exchange(database.deferredPlain_, false);
  const bool secured = std::exchange(database.deferredProtected_, false);
  if (!plain && !secured) return;
  PrefCommit commit;
  if (plain) prefs_.plain_.AddChanges(commit);
  if (secured) prefs_.protected_.AddChanges(commit);
  if (!database.Commit(commit)) return;  // logged; the changes are kept for the next save
  if (plain) prefs_.plain_.MarkSaved();
  if (secured) prefs_.protected_.MarkSaved();
}

}  // namespace lh
