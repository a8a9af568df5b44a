#pragma once
// The one error type for bad authored or stored input: a table, template, scene, settings file or
// stored value that cannot be read. It names the file, the line and the field that is wrong.
// Shipped data that raises it stops the game at start-up; stored and remote data is logged and ignored.

#include <stdexcept>
#include <string>

namespace lh {

class DataError : public std::runtime_error {
 public:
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
