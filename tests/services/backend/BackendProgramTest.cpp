// The program lanehold-backend as an operator runs it: killed hard in the middle of logins it
// loses no account it has answered, and under many parallel logins every one is answered and each
// custom id keeps one account.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"
#include "services/backend/SqliteAccountStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

using nlohmann::json;

HttpResponse Login(int port, const std::string& customId, bool create, double timeoutSeconds = 10) {
  HttpRequest request;
  request.method = "POST";
  request.url = "http://127.0.0.1:" + std::to_string(port) + "/v1/login";
  request.headers = {"Content-Type: application/json"};
  request.body = json{{"titleId", "4E2A"}, {"customId", customId}, {"createAccount", create}}.dump();
  request.timeoutSeconds = timeoutSeconds;
  return HttpClient::Perform(request);
}

std::string PlayerIdOf(const HttpResponse& r) {
  const json body = json::parse(r.body, nullptr, false);
  return body.is_object() ? body.value("playerId", "") : "";
}

/// The backend program on a free port, its files in `folder`.
class BackendProgram {
 public:
  explicit BackendProgram(const std::filesystem::path& folder, const std::vector<std::string>& extra = {})
      : port_(test::FreeLoopbackPort()) {
    std::ofstream(folder / "title.json") << R"({"adddelay":"2.5"})";
    std::vector<std::string> argv = {LANEHOLD_BACKEND_PROGRAM, "--title-id", "4E2A", "--title-data",
                                     (folder / "title.json").string(), "--database", (folder / "accounts.db").string(),
                                     "--port", std::to_string(port_)};
    argv.insert(argv.end(), extra.begin(), extra.end());
    process_ = std::make_unique<test::ChildProcess>(argv, folder / "backend.log");
    for (int i = 0; i < 200 && process_->Running() && !Ready(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  bool Ready() {
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port_) + "/v1/health";
    request.timeoutSeconds = 1;
    return process_->Running() && HttpClient::Perform(request).Ok();
  }
  int Port() const { return port_; }
  test::ChildProcess& Process() { return *process_; }

 private:
  int port_;
  std::unique_ptr<test::ChildProcess> process_;
};

TEST(BackendProgram, KilledHardDuringLoginsItKeepsEveryAccountItAnswered) {
  test::TempFolder temp;
  std::map<std::string, std::string> answered;  // custom id → player id, for every 200 received
  {
    BackendProgram backend(temp.Path());
    ASSERT_TRUE(backend.Ready()) << test::ReadFile(temp.Path() / "backend.log");
    std::mutex mutex;
    std::atomic<bool> killed{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
      clients.emplace_back([&, c] {
        for (int n = 0; !killed; ++n) {
          const std::string id = "k" + std::to_string(c) + "-" + std::to_string(n);
          const HttpResponse r = Login(backend.Port(), id, true, 2);
          if (!r.Ok()) continue;
          std::lock_guard lock(mutex);
          answered[id] = PlayerIdOf(r);
        }
      });
    }
    // Kill while the logins run, once a good number has been answered.
    for (int i = 0; i < 400; ++i) {
      {
        std::lock_guard lock(mutex);
        if (answered.size() >= 150) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    backend.Process().Signal(SIGKILL);
    EXPECT_EQ(backend.Process().Wait(), 128 + SIGKILL);
    killed = true;
    for (std::thread& t : clients) t.join();
  }
  ASSERT_GE(answered.size(), 20u) << test::ReadFile(temp.Path() / "backend.log");

  BackendProgram restarted(temp.Path());
  ASSERT_TRUE(restarted.Ready()) << test::ReadFile(temp.Path() / "backend.log");
  size_t lost = 0;
  for (const auto& [customId, playerId] : answered) {
    const HttpResponse r = Login(restarted.Port(), customId, false);
    if (!r.Ok() || PlayerIdOf(r) != playerId) ++lost;
  }
  EXPECT_EQ(lost, 0u) << "of " << answered.size() << " answered accounts";
  RecordProperty("answeredBeforeTheKill", static_cast<int>(answered.size()));
}

TEST(BackendProgram, WithEveryWorkerHeldByIdleConnectionsItAnswers503AndStillStopsOnSigterm) {
  test::TempFolder temp;
  BackendProgram backend(temp.Path(), {"--workers", "2", "--request-timeout", "30"});
  ASSERT_TRUE(backend.Ready()) << test::ReadFile(temp.Path() / "backend.log");
  // More idle connections than the workers and the waiting line hold.
  std::vector<int> idle;
  for (int i = 0; i < 300; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(backend.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    idle.push_back(fd);
  }
  const HttpResponse busy = Login(backend.Port(), "a1", true);
  EXPECT_EQ(busy.status, 503) << busy.Report();
  backend.Process().Signal(SIGTERM);
  EXPECT_EQ(backend.Process().Wait(), 0) << test::ReadFile(temp.Path() / "backend.log");
  for (const int fd : idle) ::close(fd);
}

TEST(BackendProgram, AMalformedAccountsFileStopsTheStartNamingTheFile) {
  test::TempFolder temp;
  std::ofstream(temp.Path() / "old.json") << R"({"a1": "P1", "a2": )";
  BackendProgram backend(temp.Path(), {"--accounts", (temp.Path() / "old.json").string()});
  EXPECT_EQ(backend.Process().Wait(), 1);
  const std::string said = test::ReadFile(temp.Path() / "backend.log");
  EXPECT_NE(said.find("old.json: byte"), std::string::npos) << said;
}

TEST(BackendLoad, TwoHundredParallelLoginsAreAllAnsweredAndEachCustomIdKeepsOneAccount) {
  test::TempFolder temp;
  std::ofstream(temp.Path() / "title.json") << "{}";
  BackendConfig config{"4E2A", temp.Path() / "title.json", (temp.Path() / "accounts.db").string(), {}};
  BackendService service(config);
  HttpServer server([&](const ServerRequest& r) { return service.Handle(r); });
  std::string error;
  ASSERT_TRUE(server.Listen("127.0.0.1", 0, &error)) << error;
  ASSERT_TRUE(server.Start(&error)) << error;

  // 200 clients share 50 custom ids, so many logins race to make the same account.
  constexpr int kClients = 200;
  constexpr int kCustomIds = 50;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::atomic<int> answered{0};
  std::atomic<int> failed{0};
  std::mutex mutex;
  std::map<std::string, std::set<std::string>> playerIds;
  std::string firstFailure;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      for (int n = c; std::chrono::steady_clock::now() < until; n += 7) {
        const std::string id = "load" + std::to_string(n % kCustomIds);
        const HttpResponse r = Login(server.Port(), id, true);
        std::lock_guard lock(mutex);
        if (r.Ok()) {
          ++answered;
          playerIds[id].insert(PlayerIdOf(r));
        } else {
          ++failed;
          if (firstFailure.empty()) firstFailure = r.Report();
        }
      }
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(failed.load(), 0) << firstFailure;
  EXPECT_GE(answered.load(), kClients);
  EXPECT_EQ(server.Turned(), 0u);
  EXPECT_EQ(service.AccountCount(), static_cast<size_t>(kCustomIds));
  for (const auto& [id, ids] : playerIds) EXPECT_EQ(ids.size(), 1u) << id;
}

}  // namespace
}  // namespace lh
