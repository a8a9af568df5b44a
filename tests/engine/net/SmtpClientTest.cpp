/*
 * Exercises the mail client against an in-process SMTP server on loopback, so both ends of an
 * exchange can be checked. One test goes through Send and a main-thread queue that the test itself
 * has to drain, two call the blocking Perform, and the last reads the Payload text without a
 * server. The server's record of messages and refused logins is compared with the MailResult the
 * client reports.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/SmtpClient.h"
#include "tests/engine/net/SmtpTestServer.h"

namespace lh {
namespace {

constexpr const char* kUser = "feedback@lanehold.test";
constexpr const char* kPassword = "s3cret-Pa55word";

SmtpAccount LocalAccount(const test::SmtpTestServer& server, const std::string& password = kPassword) {
  SmtpAccount account;
  account.host = "127.0.0.1";
  account.port = server.Port();
  account.requireTls = false;
  account.user = kUser;
  account.password = password;
  account.timeoutSeconds = 5;
  return account;
}

MailMessage Message(std::string subject, std::string body) { return {kUser, kUser, std::move(subject), std::move(body)}; }

TEST(SmtpClient, DeliversSenderRecipientSubjectAndBodyThroughTheQueue) {
  test::SmtpTestServer server(kUser, kPassword);
  auto queue = std::make_shared<MainThreadQueue>();
  SmtpClient client(queue);
  std::optional<MailResult> result;
  // The line starting with a dot is deliberate: the server strips one leading dot per line, so the
  // body only compares equal below if the client doubled it.
  client.Send(LocalAccount(server), Message("Lanehold Review : 5", "A1B2\nNo Issues \n Rated stars : 5\n.hidden dot"),
              [&](const MailResult& r) { result = r; });
  // At most 5000 drains with 1 ms pauses, so a result that never comes fails the assertion below
  // instead of hanging the test.
  for (int i = 0; i < 5000 && !result; ++i) {
    queue->Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->sent) << result->error;
  const auto mail = server.Mail();
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].user, kUser);
  EXPECT_EQ(mail[0].mailFrom, kUser);
  EXPECT_EQ(mail[0].rcptTo, kUser);
  EXPECT_EQ(mail[0].Header("Subject"), "Lanehold Review : 5");
  EXPECT_EQ(mail[0].Body(), "A1B2\nNo Issues \n Rated stars : 5\n.hidden dot");
}

TEST(SmtpClient, RefusesAServerWithoutTlsUnlessTlsIsSwitchedOff) {
  EXPECT_TRUE(SmtpAccount{}.requireTls);
  EXPECT_EQ(SmtpAccount{}.port, 587);
  test::SmtpTestServer server(kUser, kPassword);
  SmtpAccount account = LocalAccount(server);
  account.requireTls = true;
  const MailResult refused = SmtpClient::Perform(account, Message("s", "b"));
  EXPECT_FALSE(refused.sent);
  EXPECT_TRUE(server.Mail().empty());
}

TEST(SmtpClient, AWrongPasswordFailsWithoutNamingThePassword) {
  test::SmtpTestServer server(kUser, kPassword);
  const std::string wrong = "wrong-Pa55word";
  const MailResult r = SmtpClient::Perform(LocalAccount(server, wrong), Message("s", "b"));
  EXPECT_FALSE(r.sent);
  // Exactly 1 also shows that the client did not try the refused login again.
  EXPECT_EQ(server.RefusedLogins(), 1);
  EXPECT_TRUE(server.Mail().empty());
  EXPECT_EQ(r.error.find(wrong), std::string::npos) << r.error;
  EXPECT_FALSE(r.error.empty());
}

TEST(SmtpClient, HeaderValuesStayOnOneLine) {
  const std::string payload = SmtpClient::Payload(Message("Hi\r\nBcc: someone@else.test", "line1\nline2"));
  // CR and LF each turn into one space, which is why two spaces stand before Bcc and the injected
  // text stays part of the subject.
  EXPECT_NE(payload.find("Subject: Hi  Bcc: someone@else.test\r\n"), std::string::npos) << payload;
  EXPECT_EQ(payload.find("\r\nBcc:"), std::string::npos);
  EXPECT_NE(payload.find("\r\n\r\nline1\r\nline2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace lh
