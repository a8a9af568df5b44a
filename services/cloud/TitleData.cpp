/*
 * Parses the backend's title data and the small text formats inside its values, without throwing
 * on malformed input. ReadTitleData checks the shape of the reply and yields a flat map; the
 * caller then applies the number and field readers to single values, and the number readers return
 * nothing for bad text.
 */
#include "services/cloud/TitleData.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace lh {

TitleDataRead ReadTitleData(std::string_view body) {
  TitleDataRead read;
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    read.error = "the title data is not a JSON object";
    return read;
  }
  const auto data = answer.find("data");
  if (data == answer.end() || data->is_null()) {
    read.ok = true;
    return read;
  }
  if (!data->is_object()) {
    read.error = "the title data's \"data\" is not an object";
    return read;
  }
  for (const auto& [key, value] : data->items()) {
    if (value.is_string()) {
      read.data[key] = value.get<std::string>();
    } else {
      read.skipped.push_back(key + ": the value is not text");
    }
  }
  read.ok = true;
  return read;
}

std::optional<float> ParseRemoteFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so the end test rejects "2.5s". It does
  // accept "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseRemoteInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes a minus sign but no plus, so "+3" is read from the 3 on.
  if (*begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t cut = text.find('_', start);
    if (cut == std::string_view::npos) {
      // The rest after the last cut is a field even when empty: "yes_" gives "yes" and "", and an
      // empty text gives one empty field.
      fields.emplace_back(text.substr(start));
      return fields;
    }
    fields.emplace_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

}  // namespace lh
