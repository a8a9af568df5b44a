// The shipped backend address "local": the game runs its own backend in its process and signs in
// to it over loopback HTTP, with no error toast, one stable player id per device and the remote
// settings of the data folder's title-data file.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FirstFrame.h"
#include "services/ads/QfData.h"
#include "services/backend/EmbeddedBackend.h"
#include "services/backend/SqliteAccountStore.h"
#include "services/cloud/CloudDataManager.h"
#include "core/MyToast.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

class LocalBackendTest : public ::testing::Test {
 protected:
  /// Boots the start scene on the shipped settings and waits, on real time, for the sign-in and
  /// the remote settings; the player id it got, empty when it did not get one.
  static std::string SignIn(test::HeadlessGame& game) {
    EXPECT_EQ(game.GetWorld().GetSettings().Get("backendAddress"), test::HeadlessGame::kNoBackendAddress)
        << "the test kit's default";
    game.GetWorld().GetSettings().Set("backendAddress", "local");
    game.Start();
    // One frame at a time with a pause: the backend answers on real time, the game runs on its
    // virtual clock, and the start scene moves on by itself after a while.
    for (int i = 0; i < 2000 && QfData::AddDelay != 2.5f; ++i) {
      game.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return CloudDataManager::CloudUserID;
  }
};

TEST_F(LocalBackendTest, SignsInWithoutAToastKeepsThePlayerIdAndAppliesTheDataFolderSettings) {
  test::TempFolder data;
  std::filesystem::create_directories(data.Path() / "Backend");
  std::ofstream(data.Path() / "Backend" / EmbeddedBackend::kTitleDataName) << R"({"adddelay":"2.5"})";

  std::string first;
  {
    test::HeadlessGame game(1, {}, data.Path());
    first = SignIn(game);
    EXPECT_TRUE(CloudDataManager::IsNetAvailable);
    EXPECT_EQ(first.size(), 16u) << first;
    EXPECT_FLOAT_EQ(QfData::AddDelay, 2.5f);
    if (MyToast* toast = MyToast::mee.Get()) {
      EXPECT_TRUE(toast->History().empty()) << toast->History().front();
    }
  }
  {
    test::HeadlessGame again(1, {}, data.Path());
    EXPECT_EQ(SignIn(again), first) << "the same device keeps its account";
  }
  SqliteAccountStore store(data.Path() / "Backend" / EmbeddedBackend::kDatabaseName);
  EXPECT_EQ(store.Count(), 1u);
}

TEST_F(LocalBackendTest, AFreshDataFolderGetsAnEmptyTitleDataFile) {
  test::TempFolder data;
  {
    EmbeddedBackend backend("4E2A", data.Path() / "Backend");
    EXPECT_EQ(backend.Address().rfind("http://127.0.0.1:", 0), 0u) << backend.Address();
  }
  std::ifstream file(data.Path() / "Backend" / EmbeddedBackend::kTitleDataName);
  std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(text, "{}\n");
}

/// A login-sized request to `backend`, on a thread of its own: it is sent at once.
std::future<HttpResponse> AskHealth(const EmbeddedBackend& backend) {
  HttpRequest request;
  request.url = backend.Address() + "/v1/health";
  request.timeoutSeconds = 20;
  return std::async(std::launch::async, [request] { return HttpClient::Perform(request); });
}

TEST_F(LocalBackendTest, AStartHeldForTheFirstFrameListensAtOnceAndAnswersOnceTheFrameIsShown) {
  using namespace std::chrono_literals;
  test::TempFolder data;
  FirstFrame::Hold hold;
  EmbeddedBackend backend("4E2A", data.Path() / "Backend");
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "Backend")) << "the service started before the frame";
  auto answer = AskHealth(backend);
  EXPECT_EQ(answer.wait_for(100ms), std::future_status::timeout) << "answered before the frame";
  FirstFrame::Shown();
  ASSERT_EQ(answer.wait_for(15s), std::future_status::ready);
  const HttpResponse response = answer.get();
  EXPECT_EQ(response.status, 200) << response.Report();
  EXPECT_TRUE(backend.Failure().empty()) << backend.Failure();
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "Backend" / EmbeddedBackend::kTitleDataName));
}

TEST_F(LocalBackendTest, AHeldStartThatFailsNamesItsReasonAndRefusesTheWaitingRequest) {
  using namespace std::chrono_literals;
  test::TempFolder data;
  // A file where the backend's folder should be: neither the title data nor the database can be made.
  std::ofstream(data.Path() / "Backend") << "not a folder\n";
  FirstFrame::Hold hold;
  EmbeddedBackend backend("4E2A", data.Path() / "Backend");
  auto answer = AskHealth(backend);
  FirstFrame::Shown();
  EXPECT_NE(backend.Failure().find("accounts database"), std::string::npos) << backend.Failure();
  ASSERT_EQ(answer.wait_for(10s), std::future_status::ready) << "the waiting request was left to its time limit";
  EXPECT_FALSE(answer.get().Ok());
}

TEST_F(LocalBackendTest, TheLoginOfAHeldStartWhoseBackendFailedReportsTheBackendsReason) {
  test::TempFolder data;
  std::ofstream(data.Path() / "Backend") << "not a folder\n";
  FirstFrame::Hold hold;
  test::HeadlessGame game(1, {}, data.Path());
  game.GetWorld().GetSettings().Set("backendAddress", "local");
  game.Start();
  FirstFrame::Shown();
  MyToast* toast = MyToast::mee.Get();
  ASSERT_NE(toast, nullptr);
  for (int i = 0; i < 2000 && toast->History().empty(); ++i) {
    game.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(toast->History().empty()) << "the failed login showed no toast";
  EXPECT_NE(toast->History().front().find("accounts database"), std::string::npos) << toast->History().front();
  EXPECT_FALSE(CloudDataManager::IsNetAvailable);
}

}  // namespace
}  // namespace lh
