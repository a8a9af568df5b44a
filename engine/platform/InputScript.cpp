/*
 * Turns a text of timed input lines into InputEvents, and single events back into lines. Load
 * reads a whole file and hands it to Parse, which takes the time and the event word off the front
 * of each line and lets that word decide how the rest is read. The first malformed line throws, so
 * a caller gets the complete list or none of it. Format follows the same grammar in the other
 * direction, with its numbers rounded.
 */
#include "engine/platform/InputScript.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/DataError.h"
#include "engine/core/FieldCodec.h"

namespace lh {
namespace {

bool ParseDouble(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and stops at the first character that does not fit, so the check
  // on ptr refuses "1.5s". It also reads "inf" and "nan", which isfinite turns away.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

/// Seconds a clock event may move the clock either way: a hundred years.
constexpr double kLongestJump = 100.0 * 365.25 * 24 * 3600;

/// A clock jump: seconds with an optional sign, at most a hundred years either way.
bool ParseJump(std::string_view text, double& out) {
  // from_chars takes a minus sign but no plus, so the plus is cut off here. Without the check that
  // follows, "+-5" would then pass as -5. A lone "+" is left as it is and fails to parse.
  if (text.size() > 1 && text.front() == '+') {
    text.remove_prefix(1);
    if (text.front() == '-') return false;
  }
  return ParseDouble(text, out) && std::isfinite(out) && std::fabs(out) <= kLongestJump;
}

/// The events of the app itself that are one or two words: focus and background.
std::optional<InputEvent::Kind> AppEventKind(std::string_view kind, std::string_view argument) {
  if (kind == "focus" && argument == "lost") return InputEvent::Kind::FocusLost;
  if (kind == "focus" && argument == "gained") return InputEvent::Kind::FocusGained;
  if (kind == "background" && argument.empty()) return InputEvent::Kind::Background;
  if (kind == "foreground" && argument.empty()) return InputEvent::Kind::Foreground;
  return std::nullopt;
}

/// The next word of `rest`, which is advanced past it.
std::string_view NextWord(std::string_view& rest) {
  // At the end of the line this gives an empty word, which the number parsers and the event names
  // refuse, so a missing argument needs no check of its own.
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
  // Only digits behind a decimal point may go: with 0 decimals, 100 prints without a point and
  // must not shrink to "1". With 2 decimals, -0.001 prints as "-0.00", is cut to "-0" and ends as
  // "0".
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
    // For a last line without a line break, end is the text's size, so begin lands one past it and
    // the loop ends.
    begin = end + 1;
    // Counted before blank lines and remarks are skipped, so that errors name the line as an
    // editor shows it.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;

    InputEvent event;
    std::string_view rest = line;
    const std::string_view time = NextWord(rest);
    if (!ParseDouble(time, event.time) || event.time < 0)
      throw DataError(file, lineNumber, "seconds", "not a time in seconds: " + Echo(time));
    // Equal times are allowed: several events may fall in one frame, and they keep the order of
    // their lines.
    if (!events.empty() && event.time < events.back().time)
      throw DataError(file, lineNumber, "seconds", "earlier than the line before");
    const std::string_view kind = NextWord(rest);
    if (kind == "key") {
      event.kind = InputEvent::Kind::Key;
      // The name is all that is left of the line, not one word, because SDL has key names with
      // spaces, such as "AC Back".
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
      // Text left over is an error, so a line with one number too many is not half understood.
      if (!Trim(rest).empty()) throw DataError(file, lineNumber, "", "unexpected text after the position");
    } else if (kind == "clock") {
      event.kind = InputEvent::Kind::Clock;
      const std::string_view jump = NextWord(rest);
      if (!ParseJump(jump, event.jump))
        throw DataError(file, lineNumber, "clock", "expected the seconds the clock moves (at most a hundred years), such as +720 or -3600");
      if (!Trim(rest).empty()) throw DataError(file, lineNumber, "", "unexpected text after the seconds");
    } else if (kind == "speed") {
      event.kind = InputEvent::Kind::Speed;
      const std::string_view factor = Trim(rest);
      // Compared as text, so "1.0" and "+2" are refused as well.
      if (factor != "1" && factor != "2") throw DataError(file, lineNumber, "speed", "expected 1 or 2, not " + Echo(factor));
      event.speed = factor == "2" ? 2 : 1;
    } else if (kind == "focus" || kind == "background" || kind == "foreground") {
      const auto app = AppEventKind(kind, Trim(rest));
      if (!app)
        throw DataError(file, lineNumber, std::string(kind),
                        kind == "focus" ? "expected 'lost' or 'gained'" : "unexpected text after the event");
      event.kind = *app;
    } else {
      throw DataError(file, lineNumber, "event",
                      "unknown event " + Echo(kind) + " (down, move, up, key, clock, focus, background, foreground or speed)");
    }
    events.push_back(std::move(event));
  }
  return events;
}

std::vector<InputEvent> InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string(), 0, "", "cannot read the input script");
  // An empty file leaves this text empty, and Parse then returns no events.
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

std::string InputScript::Format(const InputEvent& event) {
  // Six decimals: a frame at 1/60 s is written as 0.016667, slightly later than the frame itself.
  // Whoever compares the time with a clock has to allow for that rounding.
  std::string line = Number(event.time, 6) + " ";
  switch (event.kind) {
    case InputEvent::Kind::Down: line += "down"; break;
    case InputEvent::Kind::Move: line += "move"; break;
    case InputEvent::Kind::Up: line += "up"; break;
    case InputEvent::Kind::Key: return line + "key " + event.key;
    case InputEvent::Kind::Clock: return line + "clock " + (event.jump >= 0 ? "+" : "") + Number(event.jump, 3);
    case InputEvent::Kind::FocusLost: return line + "focus lost";
    case InputEvent::Kind::FocusGained: return line + "focus gained";
    case InputEvent::Kind::Background: return line + "background";
    case InputEvent::Kind::Foreground: return line + "foreground";
    case InputEvent::Kind::Speed: return line + "speed " + std::to_string(event.speed);
  }
  // Only the three pointer kinds get here, the others have returned above. A press at 1.5 s on
  // (640, 359.5) becomes "1.5 down 640 359.5".
  return line + " " + Number(event.position.x, 2) + " " + Number(event.position.y, 2);
}

}  // namespace lh
