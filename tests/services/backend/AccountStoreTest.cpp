// The same cases for both account stores: an SQLite file and a real PostgreSQL server.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "services/backend/AccountStore.h"
#include "tests/services/backend/PostgresTestServer.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

enum class StoreKind { Sqlite, Postgres };

std::string PrintKind(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

class AccountStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    if (GetParam() == StoreKind::Postgres) {
      postgres_ = std::make_unique<test::PostgresTestServer>();
      if (!postgres_->SkipReason().empty()) GTEST_SKIP() << postgres_->SkipReason();
    }
  }

  /// The store's database: the same one every call, so a second store is the first reopened.
  std::string Database() const {
    return GetParam() == StoreKind::Sqlite ? (temp_.Path() / "accounts.db").string() : postgres_->Address();
  }
  std::unique_ptr<AccountStore> Open() const { return OpenAccountStore(Database()); }

  test::TempFolder temp_;
  std::unique_ptr<test::PostgresTestServer> postgres_;
};

TEST_P(AccountStoreTest, TheFirstPlayerIdOfACustomIdIsKeptAndSurvivesReopening) {
  {
    auto store = Open();
    EXPECT_FALSE(store->Find("a1").has_value());
    EXPECT_FALSE(store->HasPlayer("P1"));
    const AccountStore::Claim made = store->Create("a1", "P1");
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.playerId, "P1");
    const AccountStore::Claim again = store->Create("a1", "P-other");
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.playerId, "P1");
    store->Create("a2", "P2");
    EXPECT_EQ(store->Count(), 2u);
  }
  auto reopened = Open();
  EXPECT_EQ(reopened->Find("a1"), std::optional<std::string>("P1"));
  EXPECT_TRUE(reopened->HasPlayer("P2"));
  EXPECT_FALSE(reopened->HasPlayer("P-other"));
  EXPECT_EQ(reopened->Count(), 2u);
}

TEST_P(AccountStoreTest, ImportAddsOnlyTheAccountsTheStoreDoesNotHave) {
  auto store = Open();
  store->Create("a1", "P1");
  EXPECT_EQ(store->Import({{"a1", "P-imported"}, {"a2", "P2"}, {"a3", "P3"}}), 2u);
  EXPECT_EQ(store->Find("a1"), std::optional<std::string>("P1"));
  EXPECT_EQ(store->Find("a3"), std::optional<std::string>("P3"));
  EXPECT_EQ(store->Import({{"a2", "P2"}, {"a3", "P3"}}), 0u);
  EXPECT_EQ(store->Count(), 3u);
}

TEST_P(AccountStoreTest, ManyThreadsCreatingTheSameCustomIdsMakeOneAccountEach) {
  auto store = Open();
  constexpr int kThreads = 12;
  constexpr int kIds = 40;
  std::atomic<int> created{0};
  std::vector<std::vector<std::string>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kIds; ++i) {
        // Each thread offers its own player id; only one may win per custom id.
        const AccountStore::Claim claim = store->Create("a" + std::to_string(i), "P" + std::to_string(t));
        if (claim.created) ++created;
        seen[t].push_back(claim.playerId);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(created.load(), kIds);
  EXPECT_EQ(store->Count(), static_cast<size_t>(kIds));
  for (int i = 0; i < kIds; ++i) {
    std::set<std::string> answers;
    for (int t = 0; t < kThreads; ++t) answers.insert(seen[t][i]);
    EXPECT_EQ(answers.size(), 1u) << "custom id a" << i << " got several player ids";
  }
}

TEST_P(AccountStoreTest, TwoStoresOnOneDatabaseShareTheAccounts) {
  auto first = Open();
  auto second = Open();
  first->Create("a1", "P1");
  EXPECT_FALSE(second->Create("a1", "P9").created);
  EXPECT_EQ(second->Find("a1"), std::optional<std::string>("P1"));
}

INSTANTIATE_TEST_SUITE_P(Stores, AccountStoreTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         PrintKind);

TEST(PostgresAccountStore, AnUnreachableServerIsAReadableErrorWithoutThePassword) {
  const int port = 1;  // nothing listens on port 1 of the loopback
  try {
    OpenAccountStore("postgresql://lanehold:Secret-Word@127.0.0.1:" + std::to_string(port) + "/postgres");
    FAIL() << "the store opened without a server";
  } catch (const AccountStoreError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("cannot reach the accounts database"), std::string::npos) << message;
    EXPECT_EQ(message.find("Secret-Word"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace lh
