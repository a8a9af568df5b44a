#pragma once
// The request-parsing half of the backend's HTTP server, on the packaged HTTP library. It is built
// as a module of its own (liblanehold_http_parser.so) and opened when a server first starts
// (RequestParserModule), so a program that serves nothing never loads that library nor the TLS
// and compression libraries it needs. The interface is plain C++ (the module is built with the
// same compiler and standard library as the programs) behind one C-named factory.

#include <atomic>
#include <cstddef>

#include "services/backend/HttpServer.h"

namespace lh {

class RequestParser {
 public:
  virtual ~RequestParser() = default;
  /// Reads one request from the connected socket `fd` (all of it within `timeoutSeconds`, its
  /// request line and headers at most `maxHeaderBytes`), answers it with the handler (or with an
  /// error for a request it cannot read) and waits briefly for the client to close.
  virtual void ServeConnection(int fd, double timeoutSeconds, size_t maxHeaderBytes) = 0;
};

struct RequestParserSetup {
  HttpServer::Handler handler;           ///< answers every method and path
  size_t maxBodyBytes = 0;               ///< larger request bodies get 413
  std::atomic<size_t>* served = nullptr;  ///< counts the requests the handler answered
};

}  // namespace lh

/// The module's one entry point: a new parser the caller owns.
extern "C" lh::RequestParser* lanehold_new_request_parser(const lh::RequestParserSetup& setup);
