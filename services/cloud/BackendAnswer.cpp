/*
 * Turns the backend's JSON replies into either a player id or a line of text for the player. Both
 * readers parse without exceptions, so malformed JSON simply fails the object test, and each field
 * is checked for presence and type before its text is taken.
 */
#include "services/cloud/BackendAnswer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/DataError.h"
#include "engine/net/HttpClient.h"

namespace lh {
namespace {

bool Printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative where char is
    // signed; they pass, while control bytes fail.
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x20 && byte != 0x7F;
  });
}

}  // namespace

std::optional<std::string> ReadLoginPlayerId(std::string_view body) {
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object()) return std::nullopt;
  const auto id = answer.find("playerId");
  if (id == answer.end() || !id->is_string()) return std::nullopt;
  const std::string& text = id->get_ref<const std::string&>();
  if (text.empty() || text.size() > kMaxPlayerIdBytes || !Printable(text)) return std::nullopt;
  return text;
}

std::string ReportFailedAnswer(const HttpResponse& response) {
  if (response.completed) {
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (answer.is_object()) {
      const auto message = answer.find("message");
      const auto code = answer.find("error");
      std::string report;
      // Error "denied" with message "no title" and status 403 reads "denied: no title (HTTP status
      // 403)". Either part may be absent; with neither, the response's own report is used.
      if (code != answer.end() && code->is_string()) report = ShortText(code->get_ref<const std::string&>(), kMaxReportedText);
      if (message != answer.end() && message->is_string()) {
        report += (report.empty() ? "" : ": ") + ShortText(message->get_ref<const std::string&>(), kMaxReportedText);
      }
      if (!report.empty()) return report + " (HTTP status " + std::to_string(response.status) + ")";
    }
  }
  return response.Report();
}

}  // namespace lh
