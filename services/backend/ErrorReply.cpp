/*
 * Formats an error as a finished HTTP/1.1 answer, with the reason phrase taken from StatusText.
 * The JSON body is built first, because Content-Length needs its size in bytes.
 */
#include "services/backend/ErrorReply.h"

#include <nlohmann/json.hpp>

namespace lh {

const char* StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Statuses not listed still get a phrase; the result is a string literal in each case, so
    // callers must not free it.
    default: return "Status";
  }
}

std::string PlainErrorReply(int status, const std::string& code, const std::string& message) {
  const std::string body = nlohmann::json{{"error", code}, {"message", message}}.dump();
  return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace lh
