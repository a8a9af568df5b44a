// Requests reach the backend from anyone on the network: any path, method and body must get an
// answer of a known status whose body is a JSON object, and the service must not crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "services/backend/BackendService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lh::BackendService* service = [] {
    const auto titleData = std::filesystem::temp_directory_path() / "lanehold-fuzz-title.json";
    std::ofstream(titleData) << R"({"adddelay":"2.5"})";
    return new lh::BackendService(lh::BackendConfig{"4E2A", titleData, "", {}});
  }();
  const std::string input(reinterpret_cast<const char*>(data), size);
  // First line: method and path; the rest: the body.
  const size_t lineEnd = input.find('\n');
  const std::string line = input.substr(0, lineEnd);
  const size_t space = line.find(' ');
  lh::ServerRequest request;
  request.method = space == std::string::npos ? "POST" : line.substr(0, space);
  request.path = space == std::string::npos ? line : line.substr(space + 1);
  request.body = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);

  const lh::ServerReply reply = service->Handle(request);
  const int s = reply.status;
  if (s != 200 && s != 400 && s != 401 && s != 404 && s != 405 && s != 503) std::abort();
  const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  if (!body.is_object()) std::abort();
  if (s != 200 && !body.contains("error")) std::abort();
  return 0;
}
