#pragma once
// The accounts in one SQLite file in WAL mode, each account committed with a full sync before the
// login is answered. The file is checked whole when it is opened; one that is not a sound accounts
// database is never dropped: it is set aside beside itself ("<name>.damaged-<time>") with a message
// on standard error, and a fresh file takes its place.

#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/prefs/SqliteStatement.h"
#include "services/backend/AccountStore.h"

struct sqlite3;

namespace lh {

class SqliteAccountStore : public AccountStore {
 public:
  explicit SqliteAccountStore(std::filesystem::path file);
  ~SqliteAccountStore() override;

  std::optional<std::string> Find(const std::string& customId) override;
  Claim Create(const std::string& customId, const std::string& playerId) override;
  size_t Import(const std::map<std::string, std::string>& accounts) override;
  bool HasPlayer(const std::string& playerId) override;
  size_t Count() override;
  std::string Describe() const override;

 private:
  enum class Opened { Yes, Damaged, Failed };
  Opened Open(std::string& reason);
  void Close();
  void SetAside();
  std::optional<std::string> FindLocked(const std::string& customId);

  std::filesystem::path file_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  SqliteStatement find_;
  SqliteStatement insert_;
  SqliteStatement player_;
  SqliteStatement count_;
};

}  // namespace lh
