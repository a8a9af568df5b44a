// The backend under 200 parallel players for 10 seconds: logins answered per second on an SQLite
// file, with the counts that must stay at zero (failed or turned-away logins) and the accounts
// made, which must equal the custom ids used.
//
//   build/default/bench/services/lanehold_backend_bench

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"

namespace lh {
namespace {

// Shared evenly by the 200 threads: each thread keeps to 1000 / 200 = 5 ids of its own.
constexpr int kCustomIds = 1000;

struct LoadRun {
  std::filesystem::path folder;
  std::unique_ptr<BackendService> service;
  std::unique_ptr<HttpServer> server;
  std::atomic<long> failed{0};
};

// Made and deleted by thread 0 alone. The other threads may use it only inside the timed loop,
// because the benchmark library holds all threads at the loop's start and again at its end.
LoadRun* run = nullptr;

void ParallelLogins(benchmark::State& state) {
  if (state.thread_index() == 0) {
    run = new LoadRun;
    run->folder = std::filesystem::temp_directory_path() / ("lanehold-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(run->folder);
    std::ofstream(run->folder / "title.json") << "{}";
    run->service = std::make_unique<BackendService>(
        BackendConfig{"4E2A", run->folder / "title.json", (run->folder / "accounts.db").string(), {}});
    // Port 0 lets the system choose a free port, which is why the requests ask the server for its
    // port.
    run->server = std::make_unique<HttpServer>([](const ServerRequest& r) { return run->service->Handle(r); });
    run->server->Listen("127.0.0.1", 0);
    run->server->Start();
  }
  HttpRequest request;
  request.method = "POST";
  request.headers = {"Content-Type: application/json"};
  // Thread 3 logs in as p3, p203, p403, p603, p803 and then p3 again, so no two threads ever use
  // the same id.
  long n = state.thread_index();
  for (auto _ : state) {
    request.url = "http://127.0.0.1:" + std::to_string(run->server->Port()) + "/v1/login";
    request.body = nlohmann::json{{"titleId", "4E2A"}, {"customId", "p" + std::to_string(n % kCustomIds)},
                                  {"createAccount", true}}
                       .dump();
    n += state.threads();
    if (!HttpClient::Perform(request).Ok()) ++run->failed;
  }
  state.counters["logins"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // These totals cover the whole run, and the library adds up counters over threads, so only one
  // thread may report them.
  if (state.thread_index() == 0) {
    state.counters["failed"] = static_cast<double>(run->failed.load());
    state.counters["turnedAway"] = static_cast<double>(run->server->Turned());
    state.counters["accounts"] = static_cast<double>(run->service->AccountCount());
    // The server goes first because its handler calls the service, and the folder goes last
    // because the service's database lies in it.
    run->server.reset();
    run->service.reset();
    std::filesystem::remove_all(run->folder);
    delete run;
    run = nullptr;
  }
}

BENCHMARK(ParallelLogins)->Threads(200)->MinTime(10.0)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lh
