// The backend's answers to the login come from the network: whatever the body, the game takes a
// player id only when it is a short printable text, and a failed answer's report for the toast and
// the log stays one short line.
//
// The first two bytes are the HTTP status; the rest is the body.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/HttpClient.h"
#include "services/cloud/BackendAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  lh::HttpResponse response;
  response.completed = true;
  response.status = 100 + (data[0] << 8 | data[1]) % 500;
  response.body.assign(reinterpret_cast<const char*>(data) + 2, size - 2);

  if (const auto id = lh::ReadLoginPlayerId(response.body)) {
    if (id->empty() || id->size() > lh::kMaxPlayerIdBytes) std::abort();
    for (const char ch : *id) {
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) std::abort();
    }
  }
  const std::string report = lh::ReportFailedAnswer(response);
  if (report.empty() || report.size() > 2 * lh::kMaxReportedText + 128) std::abort();
  if (report.find('\n') != std::string::npos) std::abort();
  return 0;
}
