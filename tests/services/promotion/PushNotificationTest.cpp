// Push notifications as the desktop delivers them (JSON files in the inbox of the data folder, or
// the one the program was started with): what opening one does for each payload key, the install
// offer's check half a second later, and malformed payloads logged and ignored.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DataError.h"
#include "engine/core/World.h"
#include "engine/platform/PushInbox.h"
#include "engine/platform/PushNotice.h"
#include "engine/platform/TwoButtonPopup.h"
#include "core/MyToast.h"
#include "services/promotion/PushNotificationManager.h"
#include "tests/services/ads/ServiceGame.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// Creates the folder first, because an ofstream does not make missing directories and a failed
// open would go unnoticed here. The stream is a temporary, so the file is flushed and closed when
// the statement ends, before a caller can poll the inbox.
void Drop(const fs::path& folder, const std::string& name, const std::string& json) {
  fs::create_directories(folder);
  std::ofstream(folder / name) << json;
}

// Adds each comparison as 0 or 1. Matching on the title keeps other two-button popups in the
// history out of the count.
int OffersShown() {
  int count = 0;
  for (const auto& popup : TwoButtonPopup::History()) count += popup.title == "Claim the offer";
  return count;
}

// One payload and what must follow from it. The empty string means something different per field:
// an empty extraMessage is compared as it is, an empty offer demands that no offer popup shows,
// and an empty logged checks nothing.
struct PayloadCase {
  const char* name;
  const char* json;
  const char* extraMessage;  ///< the status text afterwards
  const char* offer;         ///< the offer popup's message, "" when none shows
  const char* logged;        ///< a line the log must hold, or ""
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const PayloadCase& c, std::ostream* os) { *os << c.name; }

class PushPayloadTest : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(PushPayloadTest, OpeningANotificationActsOnItsPayload) {
  const PayloadCase& c = GetParam();
  LogCapture log;
  ServiceRun run;
  run.Boot();
  const fs::path inbox = run.Game().DataDir() / "Inbox";
  Drop(inbox, "1.json", c.json);
  // Polls at once instead of waiting for the once-a-second look, so the half second measured below
  // starts at a known moment.
  PushNotificationManager::mee->PollNow();
  EXPECT_FALSE(fs::exists(inbox / "1.json")) << "a handled notification leaves the inbox";
  // The two runs bracket the offer check: at 0.45 s it must not have happened yet, at 0.45 + 0.1 =
  // 0.55 s it must have.
  run.Game().RunFor(0.45);
  EXPECT_EQ(OffersShown(), 0) << "the offer check waits half a second";
  run.Game().RunFor(0.1);

  EXPECT_EQ(PushNotificationManager::extraMessage, c.extraMessage);
  if (*c.offer) {
    // An assertion rather than an expectation, since back() on an empty history is undefined.
    ASSERT_EQ(OffersShown(), 1);
    EXPECT_EQ(TwoButtonPopup::History().back().message, c.offer);
  } else {
    EXPECT_EQ(OffersShown(), 0);
  }
  if (*c.logged) {
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
}

// An install offer carries three fields split by underscores: "com.example.tracks_250_Dune Tracks"
// gives the app Dune Tracks and 250 Gems in the popup's message. With the name missing the raw
// text still becomes the status text, but the offer is dropped with a log line. The last two
// payloads are rejected as a whole and leave the status text empty.
INSTANTIATE_TEST_SUITE_P(
    Payloads, PushPayloadTest,
    ::testing::Values(
        PayloadCase{"coins", R"({"body":"Gift","opened":true,"additionalData":{"kovcoins":"500 coins for you"}})",
                    "500 coins for you", "", "Additional Data: {\"kovcoins\":\"500 coins for you\"}"},
        PayloadCase{"offer for an installed game",
                    R"({"body":"Play","opened":true,"additionalData":{"kovdownload":"com.quillfen.sandrally3_500_Sand Rally 3"}})",
                    "com.quillfen.sandrally3_500_Sand Rally 3", "", ""},
        PayloadCase{"offer for a game not installed",
                    R"({"body":"Play","opened":true,"additionalData":{"kovdownload":"com.example.tracks_250_Dune Tracks"}})",
                    "com.example.tracks_250_Dune Tracks", "Install the app Dune Tracks and get reward 250 Gems", ""},
        PayloadCase{"offer missing its name",
                    R"({"body":"Play","opened":true,"additionalData":{"kovdownload":"com.example.tracks_250"}})",
                    "com.example.tracks_250", "", "Install offer ignored"},
        PayloadCase{"opened through a button", R"({"body":"News","opened":true,"actionId":"later"})",
                    "Pressed ButtonId: later", "", "Additional Data == null"},
        PayloadCase{"opened without data", R"({"body":"News","opened":true})",
                    "Notification opened with text: News", "", ""},
        PayloadCase{"only received", R"({"body":"Hello"})", "Notification received with text: Hello", "", ""},
        PayloadCase{"not JSON", R"({"body":"Hel)", "", "", "Notification ignored"},
        PayloadCase{"data that is not text", R"({"opened":true,"additionalData":{"kovcoins":500}})", "", "",
                    "additionalData.kovcoins"}),
    [](const auto& info) {
      // GoogleTest does not accept spaces in a test name, so "not JSON" becomes "not_JSON". Names
      // must also stay distinct after this replacement.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The first offer's check must not show the popup for Dune Tracks once a second offer has taken
// its place, even though the first offer was complete.
TEST(PushNotification, AnOfferReplacedByOneWithoutAllFieldsBeforeItsCheckShowsNothing) {
  LogCapture log;
  ServiceRun run;
  run.Boot();
  const fs::path inbox = run.Game().DataDir() / "Inbox";
  Drop(inbox, "1.json",
       R"({"body":"Play","opened":true,"additionalData":{"kovdownload":"com.example.tracks_250_Dune Tracks"}})");
  PushNotificationManager::mee->PollNow();
  run.Game().RunFor(0.2);
  // Within the half second of the first check, a second offer whose text lacks its fields.
  Drop(inbox, "2.json", R"({"body":"Play","opened":true,"additionalData":{"kovdownload":"com.example.other"}})");
  PushNotificationManager::mee->PollNow();
  // Long enough for both checks: the first falls due 0.5 s after the first poll and the second at
  // 0.2 + 0.5 = 0.7 s, while this run ends at 1.2 s.
  run.Game().RunFor(1.0);
  EXPECT_EQ(OffersShown(), 0);
  EXPECT_EQ(PushNotificationManager::extraMessage, "com.example.other");
  EXPECT_TRUE(log.Contains("Install offer ignored"));
}

// Nothing polls by hand here, so the toast shows that the running game finds the file itself. The
// payload has no "opened" member, so the notification counts as received, not opened.
TEST(PushNotification, AnArrivingNotificationShowsAsAToastWhileTheGameIsInFront) {
  ServiceRun run;
  run.Boot();
  run.Game().RunFor(2.0);  // the login's toast is over
  Drop(run.Game().DataDir() / "Inbox", "1.json", R"({"body":"New levels are out"})");
  run.Game().RunFor(1.05);  // the inbox is looked at once a second
  ASSERT_NE(MyToast::mee.Get(), nullptr);
  EXPECT_EQ(MyToast::mee->toastString, "New levels are out");
}

// The start file is handed over before the game boots. Its payload lacks "opened", yet its coins
// text is acted on, so starting the program with a notification counts as opening it. The folder
// is declared before the run and is therefore destroyed after it.
TEST(PushNotification, TheNotificationTheProgramStartedWithIsOpenedFirst) {
  TempFolder folder;
  Drop(folder.Path(), "start.json", R"({"body":"Gift","additionalData":{"kovcoins":"from the start"}})");
  PushInbox::OpenOnStart(folder.Path() / "start.json");
  ServiceRun run;
  run.Boot(0.1);
  EXPECT_EQ(PushNotificationManager::extraMessage, "from the start");
}

TEST(PushNotification, TheTestNotificationWaitsThirtySecondsInTheInbox) {
  ServiceRun run;
  run.Boot();
  ASSERT_NE(PushNotificationManager::mee.Get(), nullptr);
  PushNotificationManager::mee->manualNotification();
  // Searches for a part of the status text, so the rest of its wording may change without breaking
  // the test.
  EXPECT_NE(PushNotificationManager::extraMessage.Value().find("posted"), std::string::npos)
      << PushNotificationManager::extraMessage;
  // Two seconds cover at least one look at the inbox, so a file still lying there was left because
  // it is not due, not because nobody looked.
  run.Game().RunFor(2.0);
  int waiting = 0;
  for (const auto& entry : fs::directory_iterator(run.Game().DataDir() / "Inbox")) waiting += entry.is_regular_file();
  EXPECT_EQ(waiting, 1);
  EXPECT_EQ(MyToast::mee->toastString, "") << "not delivered yet";
}

// A notification that must be rejected, and the field the error must name. An empty field means
// that the document as a whole is at fault, as with empty text or an array at the top level.
struct MalformedCase {
  const char* json;
  const char* field;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.json; }

class PushNoticeParseTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PushNoticeParseTest, AMalformedNotificationNamesItsFileAndField) {
  try {
    PushNotice::Parse(GetParam().json, "inbox/x.json");
    // FAIL returns from the test, so accepted input cannot reach the checks in the handler. An
    // exception of another type is not caught here and fails the test as well.
    FAIL() << "accepted " << GetParam().json;
  } catch (const DataError& e) {
    EXPECT_EQ(e.File(), "inbox/x.json");
    EXPECT_EQ(e.Field(), GetParam().field);
  }
}

// A fault inside a nested object is named by its dotted path: a null under "k" is reported as
// additionalData.k, while a wrong type of the object itself is reported as additionalData.
INSTANTIATE_TEST_SUITE_P(Malformed, PushNoticeParseTest,
                         ::testing::Values(MalformedCase{"", ""}, MalformedCase{"[1,2]", ""},
                                           MalformedCase{R"({"body":3})", "body"},
                                           MalformedCase{R"({"opened":"yes"})", "opened"},
                                           MalformedCase{R"({"additionalData":[]})", "additionalData"},
                                           MalformedCase{R"({"additionalData":{"k":null}})", "additionalData.k"},
                                           MalformedCase{R"({"deliverAt":"soon"})", "deliverAt"}));

// An empty object is valid. Missing additional data stays distinguishable from an empty object:
// the optional holds no value and its JSON form is the text null.
TEST(PushNoticeParse, MissingMembersTakeTheirDefaults) {
  const PushNotice notice = PushNotice::Parse("{}", "x");
  EXPECT_EQ(notice.body, "");
  EXPECT_EQ(notice.displayType, "Notification");
  EXPECT_FALSE(notice.additionalData.has_value());
  EXPECT_FALSE(notice.opened);
  EXPECT_EQ(notice.AdditionalDataJson(), "null");
}

}  // namespace
}  // namespace lh::test
