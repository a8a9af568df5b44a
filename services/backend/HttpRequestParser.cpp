// The module liblanehold_http_parser.so: the HTTP library's request parser and reply writer behind
// the plain RequestParser interface.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "services/backend/ConnectionStream.h"
#include "services/backend/ErrorReply.h"
#include "services/backend/RequestParser.h"

namespace lh {

namespace {

std::string Lower(std::string text) {
  // The character is taken as unsigned because tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/// The library's parser, fed one connection at a time by a worker; every method and path goes to
/// the one handler.
class Router : public httplib::Server {
 public:
  explicit Router(RequestParserSetup setup) : setup_(std::move(setup)) {
    payload_max_length_ = setup_.maxBodyBytes;
    auto route = [this](const httplib::Request& in, httplib::Response& out) { Route(in, out); };
    Get(".*", route);
    Post(".*", route);
    Put(".*", route);
    Patch(".*", route);
    Delete(".*", route);
    Options(".*", route);
    // Fills in answers the library refuses by itself, such as a body over the limit, which have no
    // body yet. An error that already carries a body, as the handler's own do, is left as it is.
    set_error_handler([](const httplib::Request&, httplib::Response& out) {
      if (!out.body.empty()) return;
      const int status = out.status;
      const std::string reply = status == 413 ? "BodyTooLarge" : "BadRequest";
      out.set_content(nlohmann::json{{"error", reply}, {"message", StatusText(status)}}.dump(), "application/json");
    });
  }

  void ServeOne(httplib::Stream& stream) {
    bool closed = false;
    // The true asks the library to close after this answer, so a connection carries one request
    // and no wait for a second one follows.
    process_request(stream, true, closed, nullptr);
  }

 private:
  void Route(const httplib::Request& in, httplib::Response& out) {
    ServerRequest request;
    request.method = in.method;
    request.path = in.path;
    // For the target "/a?x=1" the query is "x=1", without the question mark; with no question mark
    // it is left unset.
    if (const size_t q = in.target.find('?'); q != std::string::npos) request.query = in.target.substr(q + 1);
    // Header names are case-insensitive in HTTP, so they are lowered and handlers look them up in
    // lower case. When a name is repeated, a later value replaces the earlier one.
    for (const auto& [name, value] : in.headers) request.headers[Lower(name)] = value;
    request.body = in.body;
    ServerReply reply;
    try {
      reply = setup_.handler(request);
    } catch (...) {
      // Whatever the handler throws ends here, and the client gets a fixed text without the
      // exception's message.
      reply = {500, "application/json", R"({"error":"InternalError","message":"the request could not be served"})"};
    }
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType.c_str());
    // The counter is optional. It also counts requests whose handler threw, but not those refused
    // before reaching this route, such as the 408 and 431 answers below.
    if (setup_.served) ++*setup_.served;
  }

  RequestParserSetup setup_;
};

class HttpRequestParser final : public RequestParser {
 public:
  explicit HttpRequestParser(const RequestParserSetup& setup) : router_(setup) {}

  void ServeConnection(int fd, double timeoutSeconds, size_t maxHeaderBytes) override {
    const auto limit = std::chrono::duration_cast<ConnectionStream::Clock::duration>(
        std::chrono::duration<double>(timeoutSeconds));
    // The time limit becomes a fixed moment before the first byte is read, so head and body share
    // one allowance.
    ConnectionStream stream(fd, ConnectionStream::Clock::now() + limit);
    switch (stream.ReadHead(maxHeaderBytes)) {
      case ConnectionStream::Head::Complete:
        // The library parses the head again from the stream's buffer, since ReadHead left it
        // unconsumed.
        router_.ServeOne(stream);
        break;
      case ConnectionStream::Head::TooLarge: {
        const std::string reply = PlainErrorReply(431, "HeadersTooLarge", "the request line and headers are too long");
        stream.write(reply.data(), reply.size());
        break;
      }
      case ConnectionStream::Head::TimedOut: {
        const std::string reply = PlainErrorReply(408, "RequestTimeout", "the request did not arrive in time");
        stream.write(reply.data(), reply.size());
        break;
      }
      // The client has closed or the socket failed, so there is no one to answer and nothing to
      // linger for.
      case ConnectionStream::Head::Closed: return;
    }
    stream.Finish();
  }

 private:
  Router router_;
};

}  // namespace

}  // namespace lh

// C linkage keeps the symbol's name unmangled, so the module's user can look it up by this name.
// The caller owns the returned parser.
extern "C" lh::RequestParser* lanehold_new_request_parser(const lh::RequestParserSetup& setup) {
  return new lh::HttpRequestParser(setup);
}
