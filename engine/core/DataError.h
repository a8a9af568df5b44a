#pragma once
// The one error type for bad authored or stored input: a table, template, scene, settings file or
// stored value that cannot be read. It names the file, the line and the field that is wrong.
// Shipped data that raises it stops the game at start-up; stored and remote data is logged and ignored.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lh {

/// Longest part of a value a message quotes, in bytes.
inline constexpr std::size_t kEchoLength = 40;

/// The first `limit` bytes of `text` (not ending inside a UTF-8 character, "..." after a cut),
/// control characters shown as spaces: outside text made fit for one line of a message or log.
std::string ShortText(std::string_view text, std::size_t limit);

/// `value` in single quotes for a message, cut after its first kEchoLength bytes (with "..." and
/// the whole length), control characters shown as spaces: a message stays one short line whatever
/// the input holds.
std::string Echo(std::string_view value);

class DataError : public std::runtime_error {
 public:
  /// Longest field name and problem text kept, in bytes; longer ones are cut.
  static constexpr std::size_t kMaxField = 80;
  static constexpr std::size_t kMaxProblem = 400;

  /// `line` is 1-based; 0 when the position is unknown. `field` may be empty.
  DataError(std::string file, int line, std::string field, std::string problem);

  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Field() const { return field_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  int line_;
  std::string field_;
  std::string problem_;
};

}  // namespace lh
