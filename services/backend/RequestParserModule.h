#pragma once
// Opens the request-parser module (see RequestParser.h) when the first HTTP server starts.

#include <filesystem>

#include "engine/platform/SharedLibrary.h"
#include "services/backend/RequestParser.h"

namespace lh {

struct RequestParserModule {
  decltype(&lanehold_new_request_parser) newParser = nullptr;

  /// The module, loaded once on the first call from any thread; when it is missing, the reason
  /// naming its file.
  static const LoadedTable<RequestParserModule>& Get();
  /// The module's file: the installed one beside `programFolder` when there is one, else the one
  /// this build made.
  static std::filesystem::path File(const std::filesystem::path& programFolder);
};

}  // namespace lh
