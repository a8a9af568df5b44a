// lanehold-backend: the reference server of the cloud account and the remote settings. It serves
// the login with a custom id and the title data over HTTP, for local play, the tests and, with a
// shared PostgreSQL database, for several machines behind one address.

#include <atomic>
#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "services/backend/AccountImport.h"
#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"

namespace {

// Set by the signal handler and watched by Serve, which gets its address in main.
std::atomic<bool> stopRequested{false};

// Only sets the flag: printing, locking or closing sockets is not allowed in a signal handler, so
// the shutdown itself happens in main.
void OnSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "lanehold-backend: the game's account and remote-settings server.\n"
      "Serves POST /v1/login (custom id → stable player id, account created on request),\n"
      "POST /v1/title-data (the JSON map of --title-data, re-read at every request) and GET /v1/health.\n"
      "Stops on SIGINT or SIGTERM."};
  lh::BackendConfig config;
  // The defaults are assigned before the options are added, because capture_default_str copies the
  // current value into the help text.
  config.database = "lanehold-accounts.db";
  std::string host = "127.0.0.1";
  int port = 8780;
  size_t workers = 32;
  double requestTimeout = 5;
  app.add_option("--host", host, "IPv4 or IPv6 address to listen on; localhost: 127.0.0.1 and ::1")
      ->capture_default_str();
  app.add_option("--port", port, "TCP port to listen on; 0 picks a free one")->capture_default_str();
  app.add_option("--title-id", config.titleId, "the title id the game sends (Build.xml cloudTitleId)")->required();
  app.add_option("--title-data", config.titleDataFile,
                 "JSON file: an object of text keys to text values (the remote settings)")
      ->required();
  app.add_option("--database", config.database,
                 "the accounts: an SQLite file (made when missing), or postgresql://user@host/db to share "
                 "one database between several backends")
      ->capture_default_str();
  app.add_option("--accounts", config.accountsFile,
                 "JSON file of accounts (custom id → player id) imported into the database at start");
  app.add_option("--workers", workers, "worker threads serving requests")->capture_default_str()->check(CLI::Range(1, 4096));
  app.add_option("--request-timeout", requestTimeout, "seconds one request may take to arrive")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  // Returns from main here, with CLI11's exit code, on a bad flag or --help, before a service or
  // socket is made.
  CLI11_PARSE(app, argc, argv);

  // Installed before the service is built, so a signal during a slow start is remembered in the
  // flag and not lost.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // With SIGPIPE ignored, writing to a connection the client has closed returns an error instead
  // of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    // Declared before the server, whose handler holds a reference to it: locals are destroyed in
    // reverse order, so the server goes first.
    lh::BackendService service(config);
    if (!config.accountsFile.empty()) {
      std::cout << "lanehold-backend: imported " << service.Imported() << " new accounts from "
                << config.accountsFile.string() << std::endl;
    }
    lh::HttpServer server([&service](const lh::ServerRequest& r) { return service.Handle(r); });
    server.workerThreads = workers;
    server.requestTimeoutSeconds = requestTimeout;
    std::string error;
    // A failure to listen, such as a port already taken, is printed and gives exit code 1.
    if (!server.Listen(host, port, &error)) {
      std::cerr << "lanehold-backend: " << error << '\n';
      return 1;
    }
    const bool v6 = host.find(':') != std::string::npos;
    // The first line is read by scripts and tests: it ends with the address.
    std::cout << "lanehold-backend listening on http://" << (v6 ? "[" + host + "]" : host) << ':' << server.Port()
              << "\nlanehold-backend keeps its accounts in the " << service.Store().Describe() << std::endl;
    // Blocks this thread until a signal sets the flag or serving fails; only a failure returns
    // false and leads to exit code 1.
    if (!server.Serve(&stopRequested, &error)) {
      std::cerr << "lanehold-backend: " << error << '\n';
      return 1;
    }
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "lanehold-backend: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
