#include "services/backend/EmbeddedBackend.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/platform/FirstFrame.h"
#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"

namespace lh {

namespace {

/// One player's game sends a request at a time; a few workers leave room for a slow one.
constexpr size_t kWorkers = 2;

std::runtime_error CannotStart(const std::string& reason) {
  return std::runtime_error("the game's own backend could not start: " + reason);
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(const std::string& titleId, const std::filesystem::path& folder)
    : titleId_(titleId), folder_(folder) {
  server_ = std::make_unique<HttpServer>([this](const ServerRequest& r) { return service_->Handle(r); });
  server_->workerThreads = kWorkers;
  if (!FirstFrame::Held()) {
    // The service first: a database that cannot open is the reason given, as the port is never taken.
    Begin();
    return;
  }
  Listen();
  FirstFrame::RunAfter([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    try {
      Begin();
    } catch (const std::exception& e) {
      failure_ = e.what();
      // The requests waiting in the backlog are refused now rather than left to their time limit.
      server_->Stop();
    }
  });
}

EmbeddedBackend::~EmbeddedBackend() {
  alive_.reset();
  // The server goes first: no request may reach the service while it is taken apart.
  server_.reset();
  service_.reset();
}

void EmbeddedBackend::Listen() {
  std::string reason;
  if (!server_->Listen("127.0.0.1", 0, &reason)) throw CannotStart(reason);
}

void EmbeddedBackend::Begin() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path titleData = folder_ / kTitleDataName;
  if (!std::filesystem::exists(titleData, error)) {
    std::ofstream(titleData) << "{}\n";
  }
  BackendConfig config;
  config.titleId = titleId_;
  config.titleDataFile = titleData;
  config.database = (folder_ / kDatabaseName).string();
  service_ = std::make_unique<BackendService>(config);
  if (server_->Port() == 0) Listen();
  std::string reason;
  if (!server_->Start(&reason)) throw CannotStart(reason);
}

std::string EmbeddedBackend::Address() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }

}  // namespace lh
