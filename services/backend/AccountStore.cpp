#include "services/backend/AccountStore.h"

#include "services/backend/PostgresAccountStore.h"
#include "services/backend/SqliteAccountStore.h"

namespace lh {

std::unique_ptr<AccountStore> OpenAccountStore(const std::string& database) {
  if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0) {
    return std::make_unique<PostgresAccountStore>(database);
  }
  return std::make_unique<SqliteAccountStore>(database);
}

}  // namespace lh
