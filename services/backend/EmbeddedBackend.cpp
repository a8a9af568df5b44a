#include "services/backend/EmbeddedBackend.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"

namespace lh {

namespace {

/// One player's game sends a request at a time; a few workers leave room for a slow one.
constexpr size_t kWorkers = 2;

}  // namespace

EmbeddedBackend::EmbeddedBackend(const std::string& titleId, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path titleData = folder / kTitleDataName;
  if (!std::filesystem::exists(titleData, error)) {
    std::ofstream(titleData) << "{}\n";
  }
  BackendConfig config;
  config.titleId = titleId;
  config.titleDataFile = titleData;
  config.database = (folder / kDatabaseName).string();
  service_ = std::make_unique<BackendService>(config);
  server_ = std::make_unique<HttpServer>([this](const ServerRequest& r) { return service_->Handle(r); });
  server_->workerThreads = kWorkers;
  std::string reason;
  if (!server_->Listen("127.0.0.1", 0, &reason) || !server_->Start(&reason)) {
    throw std::runtime_error("the game's own backend could not start: " + reason);
  }
}

EmbeddedBackend::~EmbeddedBackend() {
  // The server goes first: no request may reach the service while it is taken apart.
  server_.reset();
  service_.reset();
}

std::string EmbeddedBackend::Address() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }

}  // namespace lh
