/*
 * Builds one-line error messages from outside text, cutting it by bytes and blanking its control
 * characters.
 */
#include "engine/core/DataError.h"

#include <utility>

namespace lh {

std::string ShortText(std::string_view text, std::size_t limit) {
  std::size_t end = text.size();
  if (end > limit) {
    // Backs up over UTF-8 continuation bytes: with a limit of 4, "abcé" (5 bytes) is cut to "abc",
    // not through the é.
    end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string out(text.substr(0, end));
  for (char& ch : out) {
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
  }
  if (end < text.size()) out += "...";
  return out;
}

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

std::string Echo(std::string_view value) {
  std::string text = "'" + ShortText(value, kEchoLength) + "'";
  if (value.size() > kEchoLength) text += " (" + std::to_string(value.size()) + " bytes)";
  return text;
}

// The base is built before the members, so Describe reads `file` before it is moved.
DataError::DataError(std::string file, int line, std::string field, std::string problem)
    : std::runtime_error(Describe(file, line, ShortText(field, kMaxField), ShortText(problem, kMaxProblem))),
      file_(std::move(file)),
      line_(line),
      field_(ShortText(field, kMaxField)),
      problem_(ShortText(problem, kMaxProblem)) {}

}  // namespace lh
