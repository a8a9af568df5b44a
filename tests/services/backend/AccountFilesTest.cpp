// The files an operator hands the backend: a damaged accounts database is set aside, never
// dropped; an accounts file to import is taken whole or refused with the place of its fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/backend/AccountImport.h"
#include "services/backend/SqliteAccountStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

/// The files beside `file` that the store set aside.
std::vector<std::filesystem::path> SetAsideBeside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(file.filename().string() + ".damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

struct Damage {
  const char* name;
  /// Spoils the database file `file`, which holds 300 accounts.
  void (*spoil)(const std::filesystem::path& file);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedDatabaseTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabaseTest, IsSetAsideWithAMessageAndAFreshDatabaseServes) {
  test::TempFolder temp;
  const std::filesystem::path file = temp.Path() / "accounts.db";
  {
    SqliteAccountStore store(file);
    std::map<std::string, std::string> accounts;
    for (int i = 0; i < 300; ++i) accounts["a" + std::to_string(i)] = "P" + std::to_string(i);
    store.Import(accounts);
  }
  GetParam().spoil(file);
  const std::string before = test::ReadFile(file);

  testing::internal::CaptureStderr();
  SqliteAccountStore store(file);
  const std::string said = testing::internal::GetCapturedStderr();

  const auto aside = SetAsideBeside(file);
  ASSERT_EQ(aside.size(), 1u) << said;
  EXPECT_EQ(test::ReadFile(aside[0]), before) << "the damaged file must be kept as it was";
  EXPECT_NE(said.find("is damaged; it was set aside as " + aside[0].string()), std::string::npos) << said;
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_TRUE(store.Create("a1", "P1").created);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDatabaseTest,
    ::testing::Values(Damage{"NotADatabase",
                             [](const std::filesystem::path& file) {
                               std::ofstream(file, std::ios::trunc) << "these are not the accounts you look for";
                             }},
                      Damage{"CutShort",
                             [](const std::filesystem::path& file) {
                               std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
                             }},
                      Damage{"PageHeaderOverwritten",
                             [](const std::filesystem::path& file) {
                               std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
                               out.seekp(4096);
                               out << std::string(12, '\x5a');
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadImport {
  const char* name;
  const char* text;
  const char* says;
};

void PrintTo(const BadImport& b, std::ostream* os) { *os << b.name; }

class BadImportTest : public ::testing::TestWithParam<BadImport> {};

TEST_P(BadImportTest, IsRefusedWholeNamingTheFileAndThePlace) {
  try {
    ReadAccountFile(GetParam().text, "old-accounts.json");
    FAIL() << "the file was taken";
  } catch (const AccountImportError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("old-accounts.json: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadImportTest,
    ::testing::Values(BadImport{"CutShort", R"({"a1": "P1", "a2": "P)", "byte 22: not JSON"},
                      BadImport{"NumberTooLarge", "888e8887777-8884.888", "not JSON ([json.exception.out_of_range"},
                      BadImport{"NotAnObject", R"(["a1", "P1"])", "not a JSON object"},
                      BadImport{"NumberAsPlayerId", R"({"a1": "P1", "a2": 7})", "account \"a2\": the player id"},
                      BadImport{"EmptyCustomId", R"({"": "P1"})", "a custom id has 1 to 100 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccountImport, ImportingTheSameFileTwiceAddsItsAccountsOnce) {
  test::TempFolder temp;
  const std::filesystem::path file = temp.Path() / "accounts.json";
  std::ofstream(file) << R"({"a1": "P1", "a2": "P2"})";
  SqliteAccountStore store(temp.Path() / "accounts.db");
  EXPECT_EQ(ImportAccounts(file, store), 2u);
  EXPECT_EQ(ImportAccounts(file, store), 0u);
  EXPECT_EQ(store.Find("a2"), std::optional<std::string>("P2"));
  EXPECT_THROW(ImportAccounts(temp.Path() / "missing.json", store), AccountImportError);
}

}  // namespace
}  // namespace lh
