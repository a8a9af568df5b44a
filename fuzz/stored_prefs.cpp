// What the game finds in its data folder was written by an earlier run, a crash, another program
// or the player: the preference rows of prefs.db and the key file prefs.key. Opening them must
// never crash: rows that do not hold a valid value read as absent, protected rows whose tag does
// not match are reported as tampered, and an unreadable key file is set aside for a new key.
//
// The first byte picks what the rest is. Key file: its bytes. Rows: records of
//   [table] [kind column type] [kind] [value column type] [key length] key [value length] value
//   [tag length] tag
// where a column type byte picks integer, real, text, blob or null.

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PrefSecret.h"
#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

/// A folder of its own in memory-backed storage, emptied before each input.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("lanehold-fuzz-prefs-" + std::to_string(getpid()));
  }();
  return folder;
}

class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  bool Empty() const { return bytes_.empty(); }
  unsigned char Byte() {
    if (bytes_.empty()) return 0;
    const auto b = static_cast<unsigned char>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  std::string_view Take(size_t count) {
    count = std::min(count, bytes_.size());
    const std::string_view part = bytes_.substr(0, count);
    bytes_.remove_prefix(count);
    return part;
  }

 private:
  std::string_view bytes_;
};

void Bind(sqlite3_stmt* statement, int column, unsigned char type, std::string_view bytes) {
  switch (type % 5) {
    case 0: {
      std::int64_t number = 0;
      for (const char ch : bytes.substr(0, 8)) number = (number << 8) | static_cast<unsigned char>(ch);
      sqlite3_bind_int64(statement, column, number);
      break;
    }
    case 1: sqlite3_bind_double(statement, column, static_cast<double>(bytes.size()) / 3.0); break;
    case 2: sqlite3_bind_text(statement, column, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT); break;
    case 3: sqlite3_bind_blob(statement, column, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(statement, column); break;
  }
}

/// Writes the rows of `input` into a fresh prefs.db of the folder, as any program could.
void WriteRows(Bytes input) {
  { lh::Preferences(Folder()).Save(); }  // the game's own schema first
  sqlite3* db = nullptr;
  if (sqlite3_open((Folder() / lh::PrefDatabase::kFileName).c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_stmt* insert[2] = {};
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO plain(key, kind, value, tag) VALUES(?1, ?2, ?3, ?4)", -1, &insert[0], nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO protected(key, kind, value, tag) VALUES(?1, ?2, ?3, ?4)", -1, &insert[1], nullptr);
  for (int row = 0; row < 64 && !input.Empty(); ++row) {
    sqlite3_stmt* statement = insert[input.Byte() & 1];
    const unsigned char kindType = input.Byte();
    const std::string_view kind = input.Take(1);
    const unsigned char valueType = input.Byte();
    const std::string_view key = input.Take(input.Byte() % 24);
    const std::string_view value = input.Take(input.Byte());
    const std::string_view tag = input.Take(input.Byte() % 40);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Bind(statement, 2, kindType, kind);
    Bind(statement, 3, valueType, value);
    if (tag.empty()) {
      sqlite3_bind_null(statement, 4);
    } else {
      sqlite3_bind_blob(statement, 4, tag.data(), static_cast<int>(tag.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(insert[0]);
  sqlite3_finalize(insert[1]);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lh::Log::SetSink([](lh::LogLevel, std::string_view) {});
  unsetenv(lh::PrefSecret::kEnvironmentVariable);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::error_code error;
  fs::remove_all(Folder(), error);
  fs::create_directories(Folder());
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    std::ofstream(Folder() / lh::PrefSecret::kFileName, std::ios::binary) << rest;
    const lh::PrefSecret secret = lh::PrefSecret::ForFolder(Folder());
    // Whatever the file held, the folder now has a key file that reads back as the same key.
    const lh::PrefSecret again = lh::PrefSecret::ForFolder(Folder());
    if (secret.Fingerprint() != again.Fingerprint()) std::abort();
    return 0;
  }
  WriteRows(Bytes(rest));
  lh::Preferences preferences(Folder());
  // Every key reads, as the game reads them, without a crash; a tampered key reads as absent.
  for (const std::string& key : preferences.Protected().TamperedKeys()) {
    if (preferences.Protected().HasKey(key)) std::abort();
  }
  (void)preferences.Plain().GetInt("isSoundOn", 1);
  (void)preferences.Plain().GetString("rated");
  (void)preferences.Protected().GetInt("Gem");
  preferences.Protected().RemoveTampered();
  preferences.Plain().SetInt("isSoundOn", 0);
  if (!preferences.Save()) std::abort();
  return 0;
}
