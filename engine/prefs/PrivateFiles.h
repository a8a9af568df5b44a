#pragma once
// The data folder and the files in it belong to the player alone: the folder is made 0700 and
// every file the preferences write is 0600, whatever the umask. Files and folders that are already
// there are made private only when they are the game's own (the files), never a folder the player
// chose with `--data-dir`.

#include <filesystem>

namespace lh {

/// Makes `folder` and any missing folder above it, each new one 0700. False when it could not be
/// made or is not a folder.
bool MakePrivateFolder(const std::filesystem::path& folder);

/// Makes `file` 0600 when it exists and others may read or write it.
void MakePrivateFile(const std::filesystem::path& file);

/// Makes `file` as an empty 0600 file when it does not exist yet, so a program that then opens it
/// (the database engine) keeps that mode; then as MakePrivateFile.
void PrepareSecretFile(const std::filesystem::path& file);

}  // namespace lh
