#include "services/cloud/BackendAnswer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"

namespace lh {
namespace {

bool Printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x20 && byte != 0x7F;
  });
}

/// `text` cut after kMaxReportedText bytes (not inside a UTF-8 character), control characters as spaces.
std::string Quoted(const std::string& text) {
  size_t end = text.size();
  if (end > kMaxReportedText) {
    end = kMaxReportedText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string out = text.substr(0, end);
  for (char& ch : out) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
  }
  return end < text.size() ? out + "..." : out;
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
      if (code != answer.end() && code->is_string()) report = Quoted(code->get<std::string>());
      if (message != answer.end() && message->is_string()) {
        report += (report.empty() ? "" : ": ") + Quoted(message->get<std::string>());
      }
      if (!report.empty()) return report + " (HTTP status " + std::to_string(response.status) + ")";
    }
  }
  return response.Report();
}

}  // namespace lh
