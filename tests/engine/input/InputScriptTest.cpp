// The text form of input scripts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/DataError.h"
#include "engine/platform/InputScript.h"

namespace lh {
namespace {

using Kind = InputEvent::Kind;

// A line is a time in seconds, an event name and that event's arguments. Leading and trailing
// spaces and the carriage return of a Windows line end are dropped, and a key name takes the rest
// of the line, so "Left Shift" keeps its inner space.
TEST(InputScript, ReadsPointerAndKeyLinesSkippingCommentsAndBlanks) {
  const auto events = InputScript::Parse(
      "# a tap and a back press\n"
      "\n"
      "0.5 down 640 360\n"
      "  0.5166 move 641.5 362  \n"
      "0.55 up 641.5 362\r\n"
      "2 key Escape\n"
      "2.25 key Left Shift\n");
  // Key events carry a default position and pointer events an empty key name, so comparing whole
  // events also shows that no field leaks from one line into the next.
  const std::vector<InputEvent> expected{{0.5, Kind::Down, {640, 360}, ""},
                                         {0.5166, Kind::Move, {641.5f, 362}, ""},
                                         {0.55, Kind::Up, {641.5f, 362}, ""},
                                         {2, Kind::Key, {}, "Escape"},
                                         {2.25, Kind::Key, {}, "Left Shift"}};
  EXPECT_EQ(events, expected);
}

// Guards the round trip that recording and replaying depend on: what Format writes, Parse must
// read back as an equal event.
TEST(InputScript, FormattedLinesReadBackAsTheSameEvents) {
  const std::vector<InputEvent> events{{0.016667, Kind::Down, {12.25f, 700}, ""},
                                       {1.5, Kind::Move, {0, 0}, ""},
                                       {1.5, Kind::Up, {1279.5f, 0.75f}, ""},
                                       {3, Kind::Key, {}, "F3"}};
  std::string text;
  // Format returns a line without its line end, so the caller has to add one between events.
  for (const auto& e : events) text += InputScript::Format(e) + "\n";
  // Whole numbers are written without a decimal point or padding zeros: 0 becomes "0", not
  // "0.000000".
  EXPECT_EQ(InputScript::Format(events[1]), "1.5 move 0 0");
  EXPECT_EQ(InputScript::Parse(text), events);
}

// Builds the expected clock event. The jump is not among the first four members that the braces
// fill, so it is set by name afterwards.
InputEvent Jump(double time, double seconds) {
  InputEvent event{time, Kind::Clock, {}, ""};
  event.jump = seconds;
  return event;
}

// Events that share a time, such as the two at 1 second, keep the order of their lines. A clock
// jump may be signed or not: "+720" and "59.5" both move forward, "-3600" moves back.
TEST(InputScript, ReadsTheAppEventsAndClockJumps) {
  const auto events = InputScript::Parse(
      "1 focus lost\n"
      "1 clock +720\n"
      "2 focus gained\n"
      "3 background\n"
      "3 clock -3600\n"
      "4 foreground\n"
      "5 clock 59.5\n");
  const std::vector<InputEvent> expected{{1, Kind::FocusLost, {}, ""},  Jump(1, 720),
                                         {2, Kind::FocusGained, {}, ""}, {3, Kind::Background, {}, ""},
                                         Jump(3, -3600),                 {4, Kind::Foreground, {}, ""},
                                         Jump(5, 59.5)};
  EXPECT_EQ(events, expected);
  std::string text;
  for (const auto& e : events) text += InputScript::Format(e) + "\n";
  // A forward jump is written with its plus sign. The 59.5 that was read without one only has to
  // come back as the same value.
  EXPECT_EQ(InputScript::Format(events[1]), "1 clock +720");
  EXPECT_EQ(InputScript::Format(events[4]), "3 clock -3600");
  EXPECT_EQ(InputScript::Parse(text), events);
}

InputEvent Speed(double time, int factor) {
  InputEvent event{time, Kind::Speed, {}, ""};
  event.speed = factor;
  return event;
}

TEST(InputScript, ReadsAndWritesTheBattleSpeed) {
  const auto events = InputScript::Parse("2.5 speed 2\n9 speed 1\n");
  const std::vector<InputEvent> expected{Speed(2.5, 2), Speed(9, 1)};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(InputScript::Format(events[0]), "2.5 speed 2");
  // The joined text has no line end after its second event, so this also needs Parse to accept an
  // unfinished last line.
  EXPECT_EQ(InputScript::Parse(InputScript::Format(events[0]) + "\n" + InputScript::Format(events[1])), events);
}

// One malformed script with the place its error must name. Lines count from 1, and comment lines
// are counted too.
struct BadLine {
  const char* text;
  int line;
  const char* field;
  // GoogleTest finds this overload by argument type and prints the script text in failure messages
  // instead of the raw bytes of the struct.
  friend void PrintTo(const BadLine& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesTheLineAndFieldOfAMalformedEvent) {
  const BadLine c = GetParam();
  try {
    InputScript::Parse(c.text, "taps.txt");
    // FAIL returns from the test, so a script that is wrongly accepted stops here. An exception of
    // another type passes the handler below and is reported by GoogleTest as a failure.
    FAIL() << "accepted: " << c.text;
  } catch (const DataError& e) {
    EXPECT_EQ(e.File(), "taps.txt");
    EXPECT_EQ(e.Line(), c.line);
    EXPECT_EQ(e.Field(), c.field);
  }
}

INSTANTIATE_TEST_SUITE_P(Input, InputScriptErrorTest,
                         ::testing::Values(BadLine{"soon down 1 2\n", 1, "seconds"},
                                           BadLine{"-1 down 1 2\n", 1, "seconds"},
                                           BadLine{"1 down 1 2\n0.5 up 1 2\n", 2, "seconds"},
                                           BadLine{"# x\n1 tap 1 2\n", 2, "event"},
                                           BadLine{"1 down 1\n", 1, "position"},
                                           BadLine{"1 move 1 two\n", 1, "position"},
                                           BadLine{"1 up 1 2 3\n", 1, ""},
                                           BadLine{"1 key\n", 1, "key"},
                                           BadLine{"1 key NoSuchKey\n", 1, "key"},
                                           BadLine{"1 clock\n", 1, "clock"},
                                           BadLine{"1 clock soon\n", 1, "clock"},
                                           BadLine{"1 clock +-5\n", 1, "clock"},
                                           BadLine{"1 clock inf\n", 1, "clock"},
                                           BadLine{"1 clock nan\n", 1, "clock"},
                                           BadLine{"1 clock 1e300\n", 1, "clock"},
                                           BadLine{"1 clock 5 6\n", 1, ""},
                                           BadLine{"1 focus\n", 1, "focus"},
                                           BadLine{"1 focus away\n", 1, "focus"},
                                           BadLine{"1 background now\n", 1, "background"},
                                           BadLine{"1 speed\n", 1, "speed"},
                                           BadLine{"1 speed 3\n", 1, "speed"},
                                           BadLine{"1 speed 2 fast\n", 1, "speed"},
                                           BadLine{"nan down 1 2\n", 1, "seconds"},
                                           BadLine{"1 down 1 2\ninf up 1 2\n", 2, "seconds"},
                                           BadLine{"1 down nan 2\n", 1, "position"},
                                           BadLine{"1 move 3 -inf\n", 1, "position"},
                                           BadLine{"1 up infinity 2\n", 1, "position"}));

TEST(InputScript, AnErrorEchoesOnlyTheStartOfAnOverlongWord) {
  // The word stands where the event name belongs, so the error is about an unknown event and would
  // quote all 100000 letters if nothing cut it.
  const std::string word(100000, 'x');
  try {
    InputScript::Parse("1 " + word + " 1 2\n", "taps.txt");
    FAIL() << "accepted an unknown event";
  } catch (const DataError& e) {
    EXPECT_LT(std::string_view(e.what()).size(), 200u) << e.what();
    // At least eight letters must survive the cut, so that a reader can still find the word in the
    // script.
    EXPECT_NE(std::string_view(e.what()).find("xxxxxxxx"), std::string_view::npos) << e.what();
  }
}

}  // namespace
}  // namespace lh
