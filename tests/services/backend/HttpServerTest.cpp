// The backend's HTTP server against clients that misbehave: oversized headers, senders that
// trickle, more connections than workers, and the IPv6 loopback.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "services/backend/HttpServer.h"

namespace lh {
namespace {

using nlohmann::json;

/// A raw client connection, for requests libcurl would not send.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool Connected() const { return connected_; }
  /// False once the server has closed its side.
  bool Send(const std::string& data) { return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == ssize_t(data.size()); }
  /// Everything the server sends until it closes, waiting at most `seconds` in all.
  std::string ReadAll(double seconds = 10) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      pollfd waiting{fd_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  /// Whether the server has sent something or closed.
  bool Answered() {
    pollfd waiting{fd_, POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

int StatusOf(const std::string& reply) { return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0; }

class HttpServerTest : public ::testing::Test {
 protected:
  void Start(const std::string& host = "127.0.0.1") {
    server = std::make_unique<HttpServer>([this](const ServerRequest& r) {
      if (r.path == "/throw") throw std::runtime_error("a handler fault");
      ++handled;
      return ServerReply{200, "application/json", json{{"path", r.path}}.dump()};
    });
    server->requestTimeoutSeconds = timeoutSeconds;
    server->workerThreads = workers;
    server->waitingConnections = waiting;
    std::string error;
    ASSERT_TRUE(server->Listen(host, 0, &error)) << error;
    ASSERT_TRUE(server->Start(&error)) << error;
  }
  HttpResponse Get(const std::string& path, const std::string& host = "127.0.0.1") {
    HttpRequest request;
    request.url = "http://" + host + ":" + std::to_string(server->Port()) + path;
    request.timeoutSeconds = 10;
    return HttpClient::Perform(request);
  }

  double timeoutSeconds = 5;
  size_t workers = 4;
  size_t waiting = 16;
  std::atomic<int> handled{0};
  std::unique_ptr<HttpServer> server;
};

TEST_F(HttpServerTest, HeadersOverTheLimitAreRefusedEvenWhenTheyArriveInSmallPieces) {
  Start();
  RawClient client(server->Port());
  ASSERT_TRUE(client.Connected());
  // 20,040 bytes of headers in pieces below the server's read size.
  std::string request = "GET /v1/health HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; request.size() < 20040; ++i) request += "X-Filler-" + std::to_string(i) + ": " + std::string(200, 'f') + "\r\n";
  request += "\r\n";
  for (size_t at = 0; at < request.size(); at += 1000) {
    if (!client.Send(request.substr(at, 1000))) break;
  }
  const std::string reply = client.ReadAll();
  EXPECT_EQ(StatusOf(reply), 431) << reply.substr(0, 200);
  EXPECT_NE(reply.find("\"error\":\"HeadersTooLarge\""), std::string::npos);
  EXPECT_EQ(handled.load(), 0);
}

TEST_F(HttpServerTest, ASenderThatTricklesIsCutWhenTheRequestTimeRunsOut) {
  timeoutSeconds = 0.5;
  Start();
  RawClient client(server->Port());
  ASSERT_TRUE(client.Connected());
  // One byte every 20 ms keeps each read short; the whole request would take over 6 seconds.
  const std::string request = "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(300, 's') + "\r\n\r\n";
  size_t sent = 0;
  while (sent < request.size() && !client.Answered() && client.Send(request.substr(sent, 1))) {
    ++sent;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_LT(sent, request.size()) << "the server waited for the whole trickle";
  const std::string reply = client.ReadAll();
  EXPECT_EQ(StatusOf(reply), 408) << reply;
  EXPECT_EQ(handled.load(), 0);
}

TEST_F(HttpServerTest, WhenEveryWorkerIsBusyANewConnectionGets503AtOnceAndLaterOnesAreServed) {
  workers = 1;
  waiting = 0;
  // Long enough that the idle connection still holds the worker when the next one comes, however
  // busy the machine; cutting it below frees the worker at once.
  timeoutSeconds = 10;
  Start();
  {
    RawClient idle(server->Port());  // takes the only worker until it is cut or its time runs out
    ASSERT_TRUE(idle.Connected());
    const HttpResponse busy = Get("/v1/health");
    EXPECT_EQ(busy.status, 503) << busy.Report();
    EXPECT_EQ(json::parse(busy.body, nullptr, false).value("error", ""), "ServerBusy") << busy.body;
    EXPECT_GE(server->Turned(), 1u);
  }
  // Once the idle connection is cut the worker serves again.
  HttpResponse served;
  for (int attempt = 0; attempt < 100 && served.status != 200; ++attempt) {
    served = Get("/v1/health");
    if (served.status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(served.status, 200) << served.Report();
}

TEST_F(HttpServerTest, StopEndsWhileConnectionsAreStillOpen) {
  timeoutSeconds = 60;
  Start();
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 8; ++i) idle.push_back(std::make_unique<RawClient>(server->Port()));
  idle[0]->Send("POST /v1/login HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server->Stop();  // a hang here is the fault: the test then never ends
  EXPECT_TRUE(idle[0]->Answered());
}

TEST_F(HttpServerTest, AFaultInTheHandlerIsA500WithAJsonBody) {
  Start();
  const HttpResponse r = Get("/throw");
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(json::parse(r.body, nullptr, false).value("error", ""), "InternalError") << r.body;
  EXPECT_EQ(Get("/after").status, 200);
}

bool HasIpv6Loopback() {
  const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_loopback;
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

TEST_F(HttpServerTest, ServesTheIpv6LoopbackAndLocalhostMeansBothLoopbacks) {
  if (!HasIpv6Loopback()) GTEST_SKIP() << "this machine has no IPv6 loopback";
  Start("::1");
  EXPECT_EQ(Get("/v1/health", "[::1]").status, 200);
  server.reset();
  Start("localhost");
  EXPECT_EQ(Get("/v1/health", "[::1]").status, 200);
  EXPECT_EQ(Get("/v1/health", "127.0.0.1").status, 200);
}

}  // namespace
}  // namespace lh
