#pragma once
// HTTP error answers the backend's server writes itself, without the HTTP library: the 503 of a
// connection no worker can take, and the 408 and 431 of a request that never got parsed.

#include <string>

namespace lh {

/// A complete HTTP answer with a JSON error body, for replies made before the library parsed
/// anything: {"error": code, "message": message}, "Connection: close".
std::string PlainErrorReply(int status, const std::string& code, const std::string& message);

/// The reason phrase of an HTTP status.
const char* StatusText(int status);

}  // namespace lh
