// lanehold-backend: the reference server of the cloud account and the remote settings. It serves
// the login with a custom id and the title data over HTTP, for local play and the tests.

#include <atomic>
#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/backend/BackendService.h"
#include "app/backend/HttpServer.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "lanehold-backend: the game's account and remote-settings server.\n"
      "Serves POST /v1/login (custom id → stable player id, account created on request),\n"
      "POST /v1/title-data (the JSON map of --title-data, re-read at every request) and GET /v1/health.\n"
      "Stops on SIGINT or SIGTERM."};
  lh::BackendConfig config;
  std::string host = "127.0.0.1";
  int port = 8780;
  app.add_option("--host", host, "IPv4 address to listen on")->capture_default_str();
  app.add_option("--port", port, "TCP port to listen on; 0 picks a free one")->capture_default_str();
  app.add_option("--title-id", config.titleId, "the title id the game sends (Build.xml cloudTitleId)")->required();
  app.add_option("--title-data", config.titleDataFile,
                 "JSON file: an object of text keys to text values (the remote settings)")
      ->required();
  app.add_option("--accounts", config.accountsFile,
                 "JSON file keeping the created accounts between runs; none keeps them in memory");
  CLI11_PARSE(app, argc, argv);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    lh::BackendService service(config);
    lh::HttpServer server([&service](const lh::ServerRequest& r) { return service.Handle(r); });
    std::string error;
    if (!server.Listen(host, port, &error)) {
      std::cerr << "lanehold-backend: " << error << '\n';
      return 1;
    }
    std::cout << "lanehold-backend listening on http://" << host << ':' << server.Port() << std::endl;
    server.Serve(&stopRequested);
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "lanehold-backend: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
