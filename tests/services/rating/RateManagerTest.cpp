/*
 * Drives the rating popup with taps in a running game and reads the outcome from the stored
 * preferences, the log and a loopback mail server. The usual path shows the star page, runs a
 * frame, taps a star, which sets the static RateCountt, and then leaves through the submit or the
 * later button. Mail goes out after a delay on the game's clock, so tests that expect one wait
 * with MailAfter, and tests that expect none run the game past that delay first. The settings
 * tests at the end do without the fixture: they read the account of a newly made popup and send
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/net/SmtpClient.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"
#include "tests/services/rating/RatingFixture.h"
#include "ui/UIController.h"

namespace lh::test {
namespace {

// Combines the rating fixture with a star index as parameter; WithParamInterface adds the
// parameter without bringing in a second Test base.
class StarTest : public RatingTest, public ::testing::WithParamInterface<int> {};

// Star indexes start at 0 and the stored count at 1: tapping star 2 must give a count of 3, with
// stars 0 to 2 white and stars 3 and 4 not.
TEST_P(StarTest, TappingAStarWhitensItAndTheOnesBeforeIt) {
  const int num = GetParam();
  rate->ShowStarPage();
  game.Step();
  auto* submit = Child("RatePage", "SubmitButton")->GetComponent<Button>();
  EXPECT_FALSE(submit->IsInteractable());
  game.Tap(*Star(num));
  EXPECT_EQ(RateManager::RateCountt, num + 1);
  for (int i = 0; i < RateManager::kStarCount; ++i) {
    const Color c = Star(i)->GetComponent<Widget>()->color;
    // Comparing the two conditions checks both directions at once: a star that stays dark up to
    // the tapped one fails, and so does a white one after it.
    EXPECT_EQ(c.r == 1.0f && c.g == 1.0f && c.b == 1.0f, i <= num) << "star " << i;
  }
  EXPECT_TRUE(submit->IsInteractable());
}

// Range leaves out its end, so this covers indexes 0 to 4.
INSTANTIATE_TEST_SUITE_P(RatePopup, StarTest, ::testing::Range(0, 5));

TEST_F(RatingTest, FiveStarsOpenTheStoreStoreRatedAndMailNoIssues) {
  LogCapture log;
  rate->ShowStarPage();
  game.Step();
  game.Tap(*Star(4));
  game.Tap(*Child("RatePage", "SubmitButton"));
  EXPECT_FALSE(Popup()->ActiveSelf());
  EXPECT_EQ(Stored(RateManager::kRatedKey), "true");
  EXPECT_TRUE(log.Contains("opening link https://play.example.invalid/store/apps/details?id=games.lanehold"));
  // The mail leaves one second of game time later.
  game.RunFor(0.5);
  // Halfway through the delay the mail must not even be queued, and no connection may have been
  // made to the server.
  EXPECT_EQ(mail->Pending(), 0);
  EXPECT_EQ(server.Sessions(), 0);
  // Waits until the server holds the mail and the handler has nothing pending, so the log's
  // success line can be checked afterwards.
  const auto sent = MailAfter(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].mailFrom, kFeedbackAccount);
  EXPECT_EQ(sent[0].rcptTo, kFeedbackAccount);
  EXPECT_EQ(sent[0].Header("From"), std::string("<") + kFeedbackAccount + ">");
  EXPECT_EQ(sent[0].Header("To"), std::string("<") + kFeedbackAccount + ">");
  EXPECT_EQ(sent[0].Header("Subject"), "Lanehold Review : 5");
  EXPECT_EQ(sent[0].Body(), std::string(kPlayerId) + "\nNo Issues \n Rated stars : 5");
  EXPECT_TRUE(log.Contains("success"));
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

// Star 2 is a rating of three. Submitting it leaves the popup open on its other page and stores
// nothing yet; the rated mark follows when the review is sent.
TEST_F(RatingTest, FewerThanFourStarsOpenTheReviewPageInsteadOfTheStore) {
  LogCapture log;
  rate->ShowStarPage();
  game.Step();
  game.Tap(*Star(2));
  game.Tap(*Child("RatePage", "SubmitButton"));
  EXPECT_TRUE(Popup()->ActiveSelf());
  EXPECT_FALSE(Page("RatePage")->ActiveSelf());
  EXPECT_TRUE(Page("ReviewPage")->ActiveSelf());
  EXPECT_EQ(Stored(RateManager::kRatedKey), "");
  EXPECT_FALSE(log.Contains("opening link"));
  // Runs past the one-second mail delay; checked any earlier, the absence of mail would prove
  // nothing.
  game.RunFor(2);
  EXPECT_EQ(mail->Pending(), 0);
  EXPECT_EQ(server.Sessions(), 0);
}

// The limit is tested from both sides: "Great" has 5 characters and keeps the button disabled, and
// adding "!" makes 6 and enables it. The mail then carries the joined text and the rating of 2
// from star index 1.
TEST_F(RatingTest, AReviewNeedsMoreThanFiveCharactersThenIsMailedAndCountsAsRated) {
  rate->ShowStarPage();
  game.Step();
  game.Tap(*Star(1));
  game.Tap(*Child("RatePage", "SubmitButton"));
  auto* input = Child("ReviewPage", "Input")->GetComponent<TextInput>();
  auto* send = Child("ReviewPage", "SubmitReviewButton")->GetComponent<Button>();
  game.Tap(*Child("ReviewPage", "Input"));
  EXPECT_TRUE(input->IsFocused());
  input->InsertText("Great");
  game.Step();
  EXPECT_FALSE(send->IsInteractable()) << "exactly 5 characters";
  game.Tap(*Child("ReviewPage", "SubmitReviewButton"));
  EXPECT_TRUE(Popup()->ActiveSelf()) << "a disabled send button does nothing";
  input->InsertText("!");
  game.Step();
  EXPECT_TRUE(send->IsInteractable());
  game.Tap(*Child("ReviewPage", "SubmitReviewButton"));
  EXPECT_FALSE(Popup()->ActiveSelf());
  EXPECT_EQ(Stored(RateManager::kRatedKey), "true");
  const auto sent = MailAfter(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Header("Subject"), "Lanehold Review : 2");
  EXPECT_EQ(sent[0].Body(), std::string(kPlayerId) + "\nGreat! \n Rated stars : 2");
}

// One way of closing the popup with the later button, and the mail it must cause.
struct CloseCase {
  const char* name;
  int star;          ///< star tapped before closing; -1 none
  bool ratedBefore;  ///< "rated" already stored
  const char* body;  ///< the mail's message text; empty: no mail
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseTest : public RatingTest, public ::testing::WithParamInterface<CloseCase> {};

// A skip is mailed when a star was chosen and the player had not rated before. Star index 2 gives
// "Rated stars : 3", while index 3 with the rated mark already stored gives no mail. Closing
// leaves the mark as it was.
TEST_P(CloseTest, ClosingMailsASkipOnlyAfterAChoiceAndNeverStoresRated) {
  const CloseCase& c = GetParam();
  if (c.ratedBefore) {
    game.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Plain().SetString(RateManager::kRatedKey, "true");
  }
  rate->ShowStarPage();
  game.Step();
  if (c.star >= 0) game.Tap(*Star(c.star));
  game.Tap(*Child("RatePage", "LaterButton"));
  EXPECT_FALSE(Popup()->ActiveSelf());
  EXPECT_EQ(Stored(RateManager::kRatedKey), c.ratedBefore ? "true" : "");
  if (c.body[0] == '\0') {
    game.RunFor(2);
    EXPECT_EQ(mail->Pending(), 0);
    EXPECT_EQ(server.Sessions(), 0);
    return;
  }
  const auto sent = MailAfter(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Body(), std::string(kPlayerId) + "\n" + c.body);
  // The count is kept: the popup offered again and closed without a new choice reports it again.
  rate->ShowStarPage();
  game.Step();
  game.Tap(*Child("RatePage", "LaterButton"));
  // The server keeps the earlier mails, so the wait is for two in total and the new one is at
  // index 1.
  const auto again = MailAfter(2);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].Body(), sent[0].Body());
}

INSTANTIATE_TEST_SUITE_P(RatePopup, CloseTest,
                         ::testing::Values(CloseCase{"BeforeAnyStar", -1, false, ""},
                                           CloseCase{"AfterThreeStars", 2, false, "Skipped \n Rated stars : 3"},
                                           CloseCase{"AlreadyRated", 3, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first Escape must close the popup without reaching the title. The second proves that the
// title does react to the key by opening a dialog; without it, the first check would also pass if
// the title ignored Escape altogether.
TEST_F(RatingTest, TheBackKeyClosesThePopupAsLaterAndGoesNoFurther) {
  rate->ShowStarPage();
  game.Step(2);
  auto* input = game.GetWorld().GetSystem<InputSystem>();
  // The event carries the current time, so it is due as soon as the game runs on.
  input->Replay({{game.GetWorld().GetTime().RealTimeSinceStartup(), InputEvent::Kind::Key, {}, "Escape"}});
  game.RunFor(1);
  EXPECT_FALSE(Popup()->ActiveSelf()) << "the back key left the popup up";
  EXPECT_TRUE(UIController::Dialog::listDialogShowing().empty()) << "the title behind the popup took the back key";
  input->Replay({{game.GetWorld().GetTime().RealTimeSinceStartup(), InputEvent::Kind::Key, {}, "Escape"}});
  game.RunFor(1);
  EXPECT_FALSE(UIController::Dialog::listDialogShowing().empty()) << "the title lost the back key for good";
}

// The handler is given the name of an environment variable, not the password, so overwriting the
// variable after the fixture's setup is enough to make the login fail. SendMail is called directly
// and no star is tapped, which is why the count is set by hand.
TEST_F(RatingTest, ARefusedMailLoginIsLoggedWithoutThePassword) {
  const std::string wrong = "Wrong-Pa55-1234";
  ::setenv(kPasswordVariable, wrong.c_str(), 1);
  LogCapture log;
  RateManager::RateCountt = 4;
  mail->SendMail("Skipped \n Rated stars : 4");
  // The refusal comes from the server over a real connection, so the test steps frames until the
  // log line appears instead of running a fixed time.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("the feedback mail was not sent"); }));
  EXPECT_EQ(server.RefusedLogins(), 1);
  EXPECT_TRUE(server.Mail().empty());
  // Looks for both passwords, the wrong one that was sent and the one the server expects, in each
  // captured line.
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find(wrong), std::string::npos) << line;
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
  }
}

// Uses a popup whose mail settings nobody has changed, unlike the fixture, which redirects them to
// the loopback server.
TEST(RatingSettings, TheBuildSendsOverTlsOnPort587) {
  HeadlessGame fresh;
  fresh.Start("FirstMenu");
  Entity* popup = fresh.GetWorld().Instantiate("Services/Rate Popup");
  const SmtpAccount account = popup->GetComponent<MailHandler>()->Account();
  EXPECT_EQ(account.port, 587);
  EXPECT_TRUE(account.requireTls);
  EXPECT_FALSE(account.host.empty());
  EXPECT_FALSE(account.user.empty());
}

struct TlsCase {
  const char* host;
  const char* smtpTls;
  bool requireTls;
};

void PrintTo(const TlsCase& c, std::ostream* os) { *os << c.host << " smtpTls=" << c.smtpTls; }

class MailTlsTest : public ::testing::TestWithParam<TlsCase> {};

TEST_P(MailTlsTest, TlsGoesOffOnlyForATestServerOnThisMachine) {
  const TlsCase& c = GetParam();
  HeadlessGame fresh;
  fresh.Start("FirstMenu");
  auto* handler = fresh.GetWorld().Instantiate("Services/Rate Popup")->GetComponent<MailHandler>();
  handler->smtpHost = c.host;
  handler->smtpTls = c.smtpTls;
  EXPECT_EQ(handler->Account().requireTls, c.requireTls);
}

INSTANTIATE_TEST_SUITE_P(RatingSettings, MailTlsTest,
                         ::testing::Values(TlsCase{"127.0.0.1", "false", false}, TlsCase{"localhost", "false", false},
                                           TlsCase{"::1", "false", false}, TlsCase{"127.0.0.1", "true", true},
                                           TlsCase{"smtp.example.invalid", "false", true},
                                           TlsCase{"127.0.0.1.example.invalid", "false", true},
                                           TlsCase{"10.0.0.7", "false", true}));

}  // namespace
}  // namespace lh::test
