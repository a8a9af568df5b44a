#pragma once
// Keeping a bad preferences file instead of deleting it: the file is renamed beside itself to
// "<name>.<reason>-<yyyyMMdd-HHmmss>" (with "-2", "-3"… when that name is taken), so a damaged
// database or key file can still be looked at, and the game starts afresh without it.

#include <filesystem>
#include <string_view>

namespace lh {

/// A name beside `file` that no file has yet.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view reason);

/// Renames `file` to its aside name and returns that name; empty when the rename failed.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view reason);

/// Sets an SQLite database aside with its journal files ("-wal", "-shm"), which belong to it: a
/// fresh file in its place would otherwise pick them up. The aside name; empty when it failed.
std::filesystem::path SetAsideDatabase(const std::filesystem::path& file, std::string_view reason);

}  // namespace lh
