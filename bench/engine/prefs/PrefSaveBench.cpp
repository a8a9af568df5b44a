// What signing adds to a save: a protected Save() of N changed values against a bare SQLite commit
// of the same rows (same file settings, same table shape, a fixed tag), each alone and both taking
// turns in one run:
//
//   lanehold_prefs_bench --benchmark_filter=SaveAgainstBareCommit --benchmark_min_time=3

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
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

/// The bare side: the same rows into the same table shape in one WAL transaction, one prepared
/// statement, a fixed tag and nothing else.
class BareTable {
 public:
  explicit BareTable(const fs::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE protected(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL,"
                 " tag BLOB) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO protected(key, kind, value, tag) VALUES(?1, 0, ?2, ?3)", -1,
                       &upsert_, nullptr);
  }
  ~BareTable() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  BareTable(const BareTable&) = delete;
  BareTable& operator=(const BareTable&) = delete;

  bool Commit(const std::vector<std::string>& keys, int value) {
    static const unsigned char kTag[32] = {};
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const std::string& key : keys) {
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert_, 2, value);
      sqlite3_bind_blob(upsert_, 3, kTag, sizeof kTag, SQLITE_STATIC);
      sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

void BareSqliteCommit(benchmark::State& state) {
  BenchFolder folder;
  BareTable table(folder.Path() / "bare.db");
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    if (!table.Commit(keys, ++round)) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Both sides in one run, taking turns (protected save, bare commit, protected save ...) in two
/// folders of the same disk, so that other load on the machine hits both alike. The counters are the
/// fastest of each side and their ratio (goal: `ratio` at most 2 for 1,000 values).
void SaveAgainstBareCommit(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  unsetenv(lh::PrefSecret::kEnvironmentVariable);
  BenchFolder protectedFolder;
  BenchFolder bareFolder;
  lh::Preferences preferences(protectedFolder.Path());
  BareTable table(bareFolder.Path() / "bare.db");
  const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  double fastestSave = 1e300;
  double fastestBare = 1e300;
  int round = 0;
  for (auto _ : state) {
    ++round;
    const Clock::time_point start = Clock::now();
    for (const std::string& key : keys) preferences.Protected().SetInt(key, round);
    const bool saved = preferences.Protected().Save();
    const Clock::time_point between = Clock::now();
    const bool committed = table.Commit(keys, round);
    const Clock::time_point end = Clock::now();
    if (!saved || !committed) state.SkipWithError("save or commit failed");
    const double save = std::chrono::duration<double>(between - start).count();
    const double bare = std::chrono::duration<double>(end - between).count();
    fastestSave = std::min(fastestSave, save);
    fastestBare = std::min(fastestBare, bare);
    state.SetIterationTime(save + bare);
  }
  state.counters["save_us"] = fastestSave * 1e6;
  state.counters["bare_us"] = fastestBare * 1e6;
  state.counters["ratio"] = fastestSave / fastestBare;
}

BENCHMARK(ProtectedSave)->RangeMultiplier(10)->Range(1, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSqliteCommit)->RangeMultiplier(10)->Range(1, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveAgainstBareCommit)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
