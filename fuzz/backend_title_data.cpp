// The title-data file is edited by hand while the backend runs: whatever it holds, a signed-in
// player gets either the data as an object or a 503 with a readable error, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "services/backend/BackendService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto file = std::filesystem::temp_directory_path() /
                           ("lanehold-fuzz-title-" + std::to_string(::getpid()) + ".json");
  static lh::BackendService* service = [] {
    std::ofstream(file) << "{}";
    return new lh::BackendService(lh::BackendConfig{"4E2A", file, "", {}});
  }();
  static const std::string playerId = service->Store().Create("a1", service->PlayerIdFor("a1")).playerId;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  lh::ServerRequest request;
  request.method = "POST";
  request.path = "/v1/title-data";
  request.body = nlohmann::json{{"titleId", "4E2A"}, {"playerId", playerId}}.dump();
  const lh::ServerReply reply = service->Handle(request);
  const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
  if (reply.status == 200) {
    if (!body.is_object() || !body["data"].is_object()) std::abort();
  } else if (reply.status != 503 || !body.is_object() || body.value("error", "") != "TitleDataUnavailable") {
    std::abort();
  }
  return 0;
}
