#include "engine/core/DataError.h"

#include <utility>

namespace lh {
namespace {

std::string Describe(const std::string& file, int line, const std::string& field,
                     const std::string& problem) {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  text += ": ";
  if (!field.empty()) text += "field '" + field + "': ";
  return text + problem;
}

}  // namespace

DataError::DataError(std::string file, int line, std::string field, std::string problem)
    : std::runtime_error(Describe(file, line, field, problem)),
      file_(std::move(file)),
      line_(line),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

}  // namespace lh
