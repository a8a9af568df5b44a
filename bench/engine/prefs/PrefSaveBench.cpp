// What signing adds to a save: a protected Save() of N changed values against a bare SQLite commit
// of the same rows (same file settings, same table shape, a fixed tag).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "lanehold-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~BenchFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("CurrentProgressValueQuest_" + std::to_string(i));
  return keys;
}

void ProtectedSave(benchmark::State& state) {
  unsetenv(lh::PrefSecret::kEnvironmentVariable);
  BenchFolder folder;
  lh::Preferences preferences(folder.Path());
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) preferences.Protected().SetInt(key, round);
    if (!preferences.Protected().Save()) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BareSqliteCommit(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open((folder.Path() / "bare.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE protected(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL,"
               " tag BLOB) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO protected(key, kind, value, tag) VALUES(?1, 0, ?2, ?3)", -1,
                     &upsert, nullptr);
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  const unsigned char tag[32] = {};
  int round = 0;
  for (auto _ : state) {
    ++round;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const std::string& key : keys) {
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, round);
      sqlite3_bind_blob(upsert, 3, tag, sizeof tag, SQLITE_STATIC);
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ProtectedSave)->RangeMultiplier(10)->Range(1, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSqliteCommit)->RangeMultiplier(10)->Range(1, 1000)->Unit(benchmark::kMicrosecond);

}  // namespace
