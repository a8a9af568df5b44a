#include "services/backend/RequestParserModule.h"

#include <system_error>

namespace lh {

namespace {

/// The folder of the running program. Read here rather than asked of SDL, which the backend
/// program does not load.
std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

}  // namespace

std::filesystem::path RequestParserModule::File(const std::filesystem::path& programFolder) {
  if (!programFolder.empty()) {
    const std::filesystem::path installed = (programFolder / LANEHOLD_REQUEST_PARSER_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
  }
  return LANEHOLD_REQUEST_PARSER_BUILT;
}

const LoadedTable<RequestParserModule>& RequestParserModule::Get() {
  // Process-wide by nature, as dlopen itself: a function-local static, loaded once even when two
  // servers start together.
  static const LoadedTable<RequestParserModule> loaded(
      File(ProgramFolder()).string(), [](const SharedLibrary& library, RequestParserModule& module) {
        LH_BIND_FUNCTION(library, module.newParser, lanehold_new_request_parser);
      });
  return loaded;
}

}  // namespace lh
