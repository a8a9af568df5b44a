#pragma once
// What the game reads from the backend's answers to its login: the player id of a good answer, and
// the report of a failed one (the server's own error and message when it sent them). Answers come
// from the network, so a report quotes only the start of what the server wrote.

#include <optional>
#include <string>
#include <string_view>

namespace lh {

struct HttpResponse;

/// Longest player id taken from a login answer, bytes.
inline constexpr size_t kMaxPlayerIdBytes = 256;
/// Longest part of a server's error or message quoted in a report, bytes.
inline constexpr size_t kMaxReportedText = 200;

/// The "playerId" of a login answer body: a non-empty text of at most kMaxPlayerIdBytes printable
/// characters; nothing for anything else.
std::optional<std::string> ReadLoginPlayerId(std::string_view body);

/// A one-line report of a failed answer, for the toast and the log.
std::string ReportFailedAnswer(const HttpResponse& response);

}  // namespace lh
