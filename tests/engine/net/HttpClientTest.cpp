/*
 * Runs the HTTP client against a small server on the loopback address, started inside the test
 * process. Requests go out in two ways: through a client object, whose worker leaves the answer in
 * a MainThreadQueue until the test drains it, or through the static Perform, which blocks and
 * returns the response directly. The tests look at what the server received, at how failures are
 * reported, and at answers whose client no longer exists. Serve has to run before Url, because the
 * port is known only once the server listens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "services/backend/HttpServer.h"

namespace lh {
namespace {

/// Drains `queue` until `done` holds or about five seconds passed.
template <class Pred>
bool DrainUntil(MainThreadQueue& queue, Pred done) {
  // The loop is bounded so that an answer that never comes fails the test instead of hanging it.
  // The condition is checked again after draining to skip a needless sleep.
  for (int i = 0; i < 5000 && !done(); ++i) {
    queue.Drain();
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Port 0 lets the system pick a free port, so tests do not collide over a fixed one. The request
  // timeout is set before the server starts. A failed assertion leaves only this helper, not the
  // calling test.
  void Serve(HttpServer::Handler handler) {
    server_ = std::make_unique<HttpServer>(std::move(handler));
    server_->requestTimeoutSeconds = 1;
    std::string error;
    ASSERT_TRUE(server_->Listen("127.0.0.1", 0, &error)) << error;
    server_->Start();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server_->Port()) + path; }

  // Shared ownership lets the client hold the queue as well as the fixture.
  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
  std::unique_ptr<HttpServer> server_;
};

TEST_F(HttpClientTest, PostsJsonAndHandsTheAnswerBackOnlyThroughTheQueue) {
  // The handler runs on a thread of the server, so the request it stores for the test is guarded
  // by this lock.
  std::mutex mutex;
  ServerRequest seen;
  Serve([&](const ServerRequest& r) {
    std::lock_guard lock(mutex);
    seen = r;
    // The posted body is pasted in unquoted and so becomes a JSON object under "echo". The answer
    // parses only if the body arrived as valid JSON.
    return ServerReply{201, "application/json", R"({"echo":)" + r.body + "}"};
  });
  HttpClient client(queue_);
  std::optional<HttpResponse> answer;
  client.PostJson(Url("/v1/thing?x=1"), {{"name", "Lanehold"}, {"count", 3}},
                  [&](const HttpResponse& r) { answer = r; });
  // The worker finishes on its own; the answer waits in the queue until the game's thread drains it.
  while (client.Busy() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The worker is finished and nothing has drained the queue yet, so a value here would mean the
  // callback ran on the wrong thread.
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(DrainUntil(*queue_, [&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->Ok());
  EXPECT_EQ(answer->status, 201);
  const auto body = nlohmann::json::parse(answer->body);
  EXPECT_EQ(body["echo"]["name"], "Lanehold");
  EXPECT_EQ(body["echo"]["count"], 3);
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/v1/thing");
  EXPECT_EQ(seen.query, "x=1");
  // The server keeps header names in lower case, whatever case the client sent.
  EXPECT_EQ(seen.headers["content-type"], "application/json");
}

// An answer from the server and how the client must report it. The flag completed and the status
// are independent: a transfer can be broken off after its status has arrived.
struct FailureCase {
  const char* name;
  ServerReply reply;
  size_t maxBytes;
  bool completed;
  int status;
  const char* errorPart;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, ReportsTheFailureReadably) {
  const FailureCase& c = GetParam();
  Serve([&](const ServerRequest&) { return c.reply; });
  HttpRequest request;
  request.url = Url("/");
  request.maxBytes = c.maxBytes;
  // Perform runs on the calling thread and needs neither a client object nor a queue.
  const HttpResponse r = HttpClient::Perform(request);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.completed, c.completed);
  EXPECT_EQ(r.status, c.status);
  EXPECT_NE(r.Report().find(c.errorPart), std::string::npos) << r.Report();
}

// 404 and 503 are complete answers that still do not count as Ok. The 5000 byte body exceeds its
// limit of 4096, so that transfer is given up and not completed, yet it keeps the status 200 that
// came ahead of the body.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpFailureTest,
    ::testing::Values(FailureCase{"NotFound", {404, "application/json", "{}"}, 1024, true, 404, "404"},
                      FailureCase{"ServerError", {503, "text/plain", "down"}, 1024, true, 503, "503"},
                      FailureCase{"TooLarge", {200, "text/plain", std::string(5000, 'x')}, 4096, false, 200,
                                  "larger than 4096"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, NoServerAndASlowServerFailWithAReport) {
  // A port that was just free: nothing listens there any more.
  int closedPort = 0;
  {
    // Listening once yields a port number that was free, and the end of the block closes it again.
    HttpServer probe([](const ServerRequest&) { return ServerReply{}; });
    ASSERT_TRUE(probe.Listen("127.0.0.1", 0));
    closedPort = probe.Port();
  }
  HttpRequest refused;
  refused.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
  const HttpResponse none = HttpClient::Perform(refused);
  EXPECT_FALSE(none.completed);
  // No answer came at all, so the status stays 0 and only the error text explains the failure.
  EXPECT_EQ(none.status, 0);
  EXPECT_FALSE(none.error.empty());

  Serve([](const ServerRequest&) {
    // The server sleeps 1.5 s against the client's limit of 0.2 s, a gap wide enough for slow
    // machines.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return ServerReply{};
  });
  HttpRequest slow;
  slow.url = Url("/");
  slow.timeoutSeconds = 0.2;
  const HttpResponse late = HttpClient::Perform(slow);
  EXPECT_FALSE(late.completed);
  EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;
}

// The client is destroyed after its worker has finished but before the queue is drained. Whatever
// is still queued must then not call back, since the callback's owner may be gone as well.
TEST_F(HttpClientTest, AnswersOfAClientThatIsGoneAreDropped) {
  Serve([](const ServerRequest&) { return ServerReply{200, "text/plain", "late"}; });
  bool called = false;
  {
    HttpClient client(queue_);
    HttpRequest request;
    request.url = Url("/");
    client.Send(request, [&](const HttpResponse&) { called = true; });
    while (client.Busy() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  queue_->Drain();
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CertificateChecksAreOnByDefaultAndRefuseAServerWithoutAValidOne) {
  EXPECT_TRUE(HttpRequest{}.verifyTls);
  // A plain HTTP server cannot complete a TLS handshake: the request must fail, never fall back.
  Serve([](const ServerRequest&) { return ServerReply{200, "text/plain", "plain"}; });
  // The https address points at the plain server's port, so the handshake gets no usable reply.
  HttpRequest request;
  request.url = "https://127.0.0.1:" + std::to_string(server_->Port()) + "/";
  request.timeoutSeconds = 2;
  const HttpResponse r = HttpClient::Perform(request);
  EXPECT_FALSE(r.completed);
  EXPECT_NE(r.body, "plain");
}

}  // namespace
}  // namespace lh
