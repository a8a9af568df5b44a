#pragma once
// Reading template field values from their text: numbers in the invariant culture, booleans as
// true/false, vectors as "x y", colours as "r g b a" (0..1) or "#RRGGBB[AA]", lists separated by commas.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace lh {

bool ParseInt(std::string_view text, int& out);
/// A finite decimal number ("nan" and "inf" are refused).
bool ParseFloat(std::string_view text, float& out);
bool ParseBool(std::string_view text, bool& out);
bool ParseVec2(std::string_view text, Vec2& out);
bool ParseColor(std::string_view text, Color& out);
/// Splits at commas and trims spaces around each item; an empty text gives an empty list.
std::vector<std::string> SplitList(std::string_view text);
std::string_view Trim(std::string_view text);

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<int> {
  static bool Parse(std::string_view t, int& v) { return ParseInt(t, v); }
};
template <>
struct FieldCodec<float> {
  static bool Parse(std::string_view t, float& v) { return ParseFloat(t, v); }
};
template <>
struct FieldCodec<bool> {
  static bool Parse(std::string_view t, bool& v) { return ParseBool(t, v); }
};
template <>
struct FieldCodec<std::string> {
  static bool Parse(std::string_view t, std::string& v) {
    v = std::string(t);
    return true;
  }
};
template <>
struct FieldCodec<Vec2> {
  static bool Parse(std::string_view t, Vec2& v) { return ParseVec2(t, v); }
};
template <>
struct FieldCodec<Color> {
  static bool Parse(std::string_view t, Color& v) { return ParseColor(t, v); }
};
template <class E>
  requires std::is_enum_v<E>
struct FieldCodec<E> {
  static bool Parse(std::string_view t, E& v) {
    int i = 0;
    if (!ParseInt(t, i)) return false;
    v = static_cast<E>(i);
    return true;
  }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Parse(std::string_view t, std::vector<T>& v) {
    std::vector<T> items;
    for (const auto& part : SplitList(t)) {
      T item{};
      if (!FieldCodec<T>::Parse(part, item)) return false;
      items.push_back(std::move(item));
    }
    v = std::move(items);
    return true;
  }
};

template <class T>
concept ParsableField = requires(std::string_view t, T& v) { FieldCodec<T>::Parse(t, v); };

}  // namespace lh
