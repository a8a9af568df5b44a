#include "engine/platform/InputScript.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/DataError.h"
#include "engine/core/FieldCodec.h"

namespace lh {
namespace {

bool ParseDouble(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

/// The next word of `rest`, which is advanced past it.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  const size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  return word;
}

/// A number without needless trailing zeros ("1.5", "640", "0.016667").
std::string Number(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string s = buffer;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

std::vector<InputEvent> InputScript::Parse(std::string_view text, const std::string& file) {
  std::vector<InputEvent> events;
  int lineNumber = 0;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(begin, end - begin));
    begin = end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;

    InputEvent event;
    std::string_view rest = line;
    const std::string_view time = NextWord(rest);
    if (!ParseDouble(time, event.time) || event.time < 0)
      throw DataError(file, lineNumber, "seconds", "not a time in seconds: " + Echo(time));
    if (!events.empty() && event.time < events.back().time)
      throw DataError(file, lineNumber, "seconds", "earlier than the line before");
    const std::string_view kind = NextWord(rest);
    if (kind == "key") {
      event.kind = InputEvent::Kind::Key;
      event.key = std::string(Trim(rest));
      if (event.key.empty()) throw DataError(file, lineNumber, "key", "no key name");
      if (SDL_GetKeyFromName(event.key.c_str()) == SDLK_UNKNOWN)
        throw DataError(file, lineNumber, "key", "unknown key name " + Echo(event.key));
    } else if (kind == "down" || kind == "move" || kind == "up") {
      event.kind = kind == "down" ? InputEvent::Kind::Down : kind == "up" ? InputEvent::Kind::Up : InputEvent::Kind::Move;
      const std::string_view x = NextWord(rest);
      const std::string_view y = NextWord(rest);
      if (!ParseFloat(x, event.position.x) || !ParseFloat(y, event.position.y))
        throw DataError(file, lineNumber, "position", "expected x and y in virtual pixels");
      if (!Trim(rest).empty()) throw DataError(file, lineNumber, "", "unexpected text after the position");
    } else {
      throw DataError(file, lineNumber, "event", "unknown event " + Echo(kind) + " (down, move, up or key)");
    }
    events.push_back(std::move(event));
  }
  return events;
}

std::vector<InputEvent> InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string(), 0, "", "cannot read the input script");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

std::string InputScript::Format(const InputEvent& event) {
  std::string line = Number(event.time, 6) + " ";
  switch (event.kind) {
    case InputEvent::Kind::Down: line += "down"; break;
    case InputEvent::Kind::Move: line += "move"; break;
    case InputEvent::Kind::Up: line += "up"; break;
    case InputEvent::Kind::Key: return line + "key " + event.key;
  }
  return line + " " + Number(event.position.x, 2) + " " + Number(event.position.y, 2);
}

}  // namespace lh
