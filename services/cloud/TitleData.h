#pragma once
// The remote settings as the backend sends them: a flat map of text keys to text values, and the
// reading of the few value formats the game uses ("2.5", "yes_3", "yes_pkg_Name"). Nothing here
// trusts the server: a malformed answer is an error, a malformed entry is left out with its reason.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

using TitleDataMap = std::map<std::string, std::string>;

struct TitleDataRead {
  bool ok = false;
  TitleDataMap data;
  /// Why the answer as a whole was refused.
  std::string error;
  /// Entries left out, each "key: reason".
  std::vector<std::string> skipped;
};

/// Reads an answer body `{"data": {"key": "value", ...}}`. A missing or null "data" is an empty map;
/// an entry whose value is not text is skipped.
TitleDataRead ReadTitleData(std::string_view body);

/// A decimal number with a dot ("2.5", "-1", "3e2"); only finite values, the whole text.
std::optional<float> ParseRemoteFloat(std::string_view text);
/// A whole number, the whole text.
std::optional<int> ParseRemoteInt(std::string_view text);
/// `text` cut at every "_" ("a__b" gives "a", "", "b").
std::vector<std::string> SplitFields(std::string_view text);

}  // namespace lh
