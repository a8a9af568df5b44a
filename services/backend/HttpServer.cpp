#include "services/backend/HttpServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>
#include <utility>

#include "services/backend/ErrorReply.h"
#include "services/backend/RequestParser.h"
#include "services/backend/RequestParserModule.h"

namespace lh {

namespace {

constexpr int kBacklog = 512;
/// How long the accepting thread waits for a connection before it looks at its stop flags again.
constexpr int kPollMilliseconds = 100;
/// How long a connection turned away keeps being drained, so the 503 is read and not reset.
constexpr auto kTurnAwayLinger = std::chrono::seconds(1);

void SendQuietly(int fd, const std::string& data) {
  ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

/// A listening socket, or -1 with the problem.
struct Listener {
  int fd = -1;
  /// The address is no IPv4 or IPv6 address at all (rather than one this machine cannot serve on).
  bool unreadableAddress = false;
  std::string problem;
};

/// Opens a socket listening on `address` port `port` (0: a free port the system picks).
Listener OpenListener(const std::string& address, int port) {
  Listener result;
  auto fail = [&](const std::string& what, int fd) {
    result.problem = what + " " + address + " port " + std::to_string(port) + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return result;
  };
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    result.unreadableAddress = true;
    result.problem = "not an IPv4 or IPv6 address: " + address;
    return result;
  }
  const int family = found->ai_family;
  const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    ::freeaddrinfo(found);
    return fail("no socket for", fd);
  }
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
  const bool bound = ::bind(fd, found->ai_addr, found->ai_addrlen) == 0;
  ::freeaddrinfo(found);
  if (!bound) return fail("cannot bind", fd);
  if (::listen(fd, kBacklog) != 0) return fail("cannot listen on", fd);
  result.fd = fd;
  return result;
}

/// The port a bound socket got.
int BoundPort(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
}

/// A connection turned away with its 503, drained until its client closes or its time is up.
struct TurnedAway {
  int fd;
  std::chrono::steady_clock::time_point until;
};

/// Reads away what the turned-away clients still send, and closes those that are done; `watched`
/// holds their poll results in the same order.
void DrainTurnedAway(std::vector<TurnedAway>& turnedAway, const pollfd* watched, bool anyReady,
                     std::chrono::steady_clock::time_point now) {
  for (size_t i = turnedAway.size(); i-- > 0;) {
    const pollfd& w = watched[i];
    char sink[4096];
    bool done = now >= turnedAway[i].until;
    if (!done && anyReady && (w.revents & (POLLIN | POLLHUP | POLLERR))) {
      done = ::recv(w.fd, sink, sizeof sink, MSG_DONTWAIT) <= 0;
    }
    if (done) {
      ::close(turnedAway[i].fd);
      turnedAway.erase(turnedAway.begin() + static_cast<long>(i));
    }
  }
}

}  // namespace

HttpServer::HttpServer(Handler handler) : handler_(std::move(handler)) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Listen(const std::string& host, int port, std::string* error) {
  const bool bothLoopbacks = host == "localhost";
  const std::vector<std::string> addresses =
      bothLoopbacks ? std::vector<std::string>{"127.0.0.1", "::1"} : std::vector<std::string>{host};
  for (const std::string& address : addresses) {
    // The second loopback takes the port the first one got.
    const Listener opened = OpenListener(address, port_ ? port_ : port);
    if (opened.fd < 0) {
      // A machine without IPv6 still serves on 127.0.0.1.
      if (bothLoopbacks && address == "::1" && !opened.unreadableAddress) continue;
      if (error) *error = opened.problem;
      CloseListeners();
      return false;
    }
    port_ = BoundPort(opened.fd);
    listeners_.push_back(opened.fd);
  }
  stopping_ = false;
  return true;
}

size_t HttpServer::Workers() const {
  std::lock_guard lock(mutex_);
  return workers_.size();
}

bool HttpServer::StartWorkers(std::string* error) {
  // Made at each start, so a server started again takes its limits as they are now.
  const auto& module = RequestParserModule::Get();
  if (!module) {
    if (error) *error = module.Error();
    return false;
  }
  parser_.reset(module->newParser({handler_, maxBodyBytes, &served_}));
  std::string failure;
  std::lock_guard lock(mutex_);
  while (workers_.size() < std::max<size_t>(workerThreads, 1)) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error& e) {
      failure = e.what();
      break;
    }
  }
  if (workers_.empty()) {
    if (error) *error = "no worker thread could start: " + failure;
    return false;
  }
  if (!failure.empty()) {
    std::cerr << "lanehold-backend: only " << workers_.size() << " of " << workerThreads
              << " worker threads could start (" << failure << "); serving with those\n";
  }
  return true;
}

bool HttpServer::Start(std::string* error) {
  if (!StartWorkers(error)) return false;
  try {
    acceptor_ = std::thread([this] { AcceptLoop(nullptr); });
  } catch (const std::system_error& e) {
    if (error) *error = std::string("the accepting thread could not start: ") + e.what();
    Stop();
    return false;
  }
  return true;
}

bool HttpServer::Serve(const std::atomic<bool>* stop, std::string* error) {
  if (!StartWorkers(error)) return false;
  AcceptLoop(stop);
  return true;
}

void HttpServer::AcceptLoop(const std::atomic<bool>* stop) {
  std::vector<TurnedAway> turnedAway;
  std::vector<pollfd> watched;
  while (!stopping_ && !(stop && stop->load())) {
    watched.clear();
    for (const int fd : listeners_) watched.push_back({fd, POLLIN, 0});
    for (const TurnedAway& t : turnedAway) watched.push_back({t.fd, POLLIN, 0});
    const int ready = ::poll(watched.data(), watched.size(), kPollMilliseconds);
    const auto now = std::chrono::steady_clock::now();
    DrainTurnedAway(turnedAway, watched.data() + listeners_.size(), ready > 0, now);
    if (ready <= 0) continue;
    for (size_t i = 0; i < listeners_.size(); ++i) {
      if (!(watched[i].revents & POLLIN)) continue;
      const int fd = ::accept4(listeners_[i], nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      if (Admit(fd)) continue;
      TurnAway(fd);
      turnedAway.push_back({fd, now + kTurnAwayLinger});
    }
  }
  for (const TurnedAway& t : turnedAway) ::close(t.fd);
}

bool HttpServer::Admit(int fd) {
  std::unique_lock lock(mutex_);
  // A worker is free when it serves nothing, whether or not its thread is already back at
  // its wait: counting only waiting threads turned connections away at start and between two.
  const size_t freeWorkers = workers_.size() - serving_.size();
  if (waiting_.size() >= waitingConnections + freeWorkers) return false;
  waiting_.push_back({fd});
  lock.unlock();
  wake_.notify_one();
  return true;
}

void HttpServer::TurnAway(int fd) {
  ++turned_;
  SendQuietly(fd, PlainErrorReply(503, "ServerBusy", "every worker is busy; try again shortly"));
  ::shutdown(fd, SHUT_WR);
}

void HttpServer::Work() {
  for (;;) {
    int fd;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      fd = waiting_.front().fd;
      waiting_.pop_front();
      serving_.push_back(fd);
    }
    parser_->ServeConnection(fd, requestTimeoutSeconds, maxHeaderBytes);
    {
      std::lock_guard lock(mutex_);
      serving_.erase(std::find(serving_.begin(), serving_.end(), fd));
    }
    ::close(fd);
  }
}

void HttpServer::CloseListeners() {
  for (const int fd : listeners_) ::close(fd);
  listeners_.clear();
}

void HttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Connections being served end at once: their reads and writes fail.
    for (const int fd : serving_) ::shutdown(fd, SHUT_RDWR);
  }
  wake_.notify_all();
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  std::lock_guard lock(mutex_);
  workers_.clear();
  for (const Waiting& w : waiting_) ::close(w.fd);
  waiting_.clear();
  CloseListeners();
}

}  // namespace lh
