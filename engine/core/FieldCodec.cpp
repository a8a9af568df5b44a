/*
 * Turns field text into typed values and reports unreadable text by returning false. The vector
 * and colour parsers trim, split at spaces and pass each part to ParseFloat, so its rules hold for
 * their numbers too. No function keeps state; the string views returned by the trimming and
 * splitting helpers point into the caller's text, which must outlive them.
 */
#include "engine/core/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lh {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                           text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

bool ParseInt(std::string_view text, int& out) {
  text = Trim(text);
  // std::from_chars takes a minus sign but no plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Reading must reach the end: "12x" stops at the x and is refused, though `out` already holds
  // 12.
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // std::from_chars also reads "inf" and "nan", hence the finiteness test.
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool ParseBool(std::string_view text, bool& out) {
  text = Trim(text);
  if (text == "true" || text == "True") {
    out = true;
    return true;
  }
  if (text == "false" || text == "False") {
    out = false;
    return true;
  }
  return false;
}

namespace {

std::vector<std::string_view> SplitSpaces(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    // Trailing spaces leave i == j, so no empty part is added.
    if (j > i) parts.push_back(text.substr(i, j - i));
    i = j;
  }
  return parts;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseVec2(std::string_view text, Vec2& out) {
  const auto parts = SplitSpaces(Trim(text));
  if (parts.size() != 2) return false;
  // Parsed into a local so that `out` keeps its old value when the second number fails.
  Vec2 v;
  if (!ParseFloat(parts[0], v.x) || !ParseFloat(parts[1], v.y)) return false;
  out = v;
  return true;
}

bool ParseColor(std::string_view text, Color& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    // "#FF8000" gives 255/255, 128/255 and 0; with six digits the alpha stays 1.
    for (size_t i = 0; i < text.size() / 2; ++i) {
      const int hi = HexDigit(text[2 * i]);
      const int lo = HexDigit(text[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  const auto parts = SplitSpaces(text);
  if (parts.size() != 3 && parts.size() != 4) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!ParseFloat(parts[i], channels[i])) return false;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  // Without this test a blank text would give one empty item, not an empty list.
  if (Trim(text).empty()) return items;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // "a,,b" gives three items, the middle one empty.
    items.emplace_back(Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

}  // namespace lh
