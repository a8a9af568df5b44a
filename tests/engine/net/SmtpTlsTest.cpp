// The feedback mail over STARTTLS with certificate checks, against a real mail server on loopback
// whose certificate comes from a certificate authority this test makes with openssl.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/SmtpClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

constexpr const char* kUser = "feedback@lanehold.test";
constexpr const char* kPassword = "Tls-s3cret-Pa55word";

/// The test's certificate authority, a server certificate it signed for 127.0.0.1, and a
/// self-signed one for the same address.
class TestCertificates {
 public:
  explicit TestCertificates(const std::filesystem::path& folder) : folder_(folder) {
    const std::string ec = "ec", curve = "ec_paramgen_curve:prime256v1";
    const auto log = folder / "openssl.log";
    // After the first failure the && skips the remaining commands, since later ones need the files
    // of earlier ones.
    auto run = [&](const std::vector<std::string>& argv) { ok_ = ok_ && test::ChildProcess::Run(argv, log) == 0; };
    // With -x509 the CA certificate signs itself, and -nodes leaves the key unencrypted so that
    // nothing asks for a passphrase.
    run({"openssl", "req", "-x509", "-newkey", ec, "-pkeyopt", curve, "-nodes", "-days", "2", "-subj",
         "/CN=Lanehold Test CA", "-keyout", Path("ca.key"), "-out", Path("ca.pem")});
    // Makes only a key and a signing request; the certificate itself comes from the CA two steps
    // further down.
    run({"openssl", "req", "-newkey", ec, "-pkeyopt", curve, "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
         Path("server.key"), "-out", Path("server.csr")});
    // The client connects to an IP address, so the certificate must list that address as an IP
    // entry. The stream is a temporary that closes at the end of this statement, which puts the
    // text on disk before openssl reads it.
    std::ofstream(folder / "server.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                                            "extendedKeyUsage=serverAuth\n";
    run({"openssl", "x509", "-req", "-in", Path("server.csr"), "-CA", Path("ca.pem"), "-CAkey", Path("ca.key"),
         "-CAcreateserial", "-days", "2", "-extfile", Path("server.ext"), "-out", Path("server.pem")});
    // Carries the same address as the CA-signed certificate, so a refusal comes from the missing
    // trust and not from a name mismatch.
    run({"openssl", "req", "-x509", "-newkey", ec, "-pkeyopt", curve, "-nodes", "-days", "2", "-subj",
         "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", Path("self.key"), "-out",
         Path("self.pem")});
    if (!ok_) problem_ = test::ReadFile(log);
  }
  bool Ok() const { return ok_; }
  const std::string& Problem() const { return problem_; }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  bool ok_ = true;
  std::string problem_;
};

/// The mail server of smtp_tls_server.py, run by the system's Python (where Debian puts aiosmtpd).
class TlsMailServer {
 public:
  TlsMailServer(const std::filesystem::path& folder, const std::vector<std::string>& tls) : folder_(folder) {
    // The server gets the same login the client will use, so a failed delivery in these tests is
    // not down to the credentials.
    std::vector<std::string> argv = {"/usr/bin/python3", LANEHOLD_SMTP_TLS_SERVER, "--user", kUser, "--password",
                                     kPassword, "--out", (folder / "mail.jsonl").string(), "--port-file",
                                     (folder / "port").string()};
    argv.insert(argv.end(), tls.begin(), tls.end());
    process_ = std::make_unique<test::ChildProcess>(argv, folder / "server.log");
    // Waits up to 400 × 25 ms = 10 seconds for the port file, and stops early if the process has
    // exited. Without the file port_ stays 0, which the test checks for.
    for (int i = 0; i < 400 && process_->Running() && !std::filesystem::exists(folder / "port"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (std::filesystem::exists(folder / "port")) port_ = std::stoi(test::ReadFile(folder / "port"));
  }
  ~TlsMailServer() { process_->Signal(SIGTERM); }
  int Port() const { return port_; }
  /// Exit code 3: the server's library is missing.
  bool Missing() { return !process_->Running() && process_->Wait() == 3; }
  std::string Log() const { return test::ReadFile(folder_ / "server.log"); }
  std::vector<nlohmann::json> Mail() const {
    std::vector<nlohmann::json> mail;
    std::istringstream lines(test::ReadFile(folder_ / "mail.jsonl"));
    // Each line is one JSON document for one message; a malformed line throws and fails the test.
    for (std::string line; std::getline(lines, line);) mail.push_back(nlohmann::json::parse(line));
    return mail;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<test::ChildProcess> process_;
  int port_ = 0;
};

struct TlsCase {
  const char* name;
  /// Certificate and key the server shows ("server" or "self"); empty: the server offers no TLS.
  const char* certificate;
  /// Whether the client trusts the test's CA through the CA file.
  bool trustTestCa;
  // The expected outcome: true demands exactly one message at the server, false demands an error
  // text and no message at all.
  bool delivered;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TlsCase& c, std::ostream* os) { *os << c.name; }

class SmtpTlsTest : public ::testing::TestWithParam<TlsCase> {};

// Each case makes its own certificates and server in a fresh folder. Locals are destroyed in
// reverse order, so the server is told to stop before temp goes away.
TEST_P(SmtpTlsTest, MailGoesOnlyToAServerWhoseCertificateChecksOutAndThePasswordIsNeverShown) {
  const TlsCase& c = GetParam();
  test::TempFolder temp;
  TestCertificates certificates(temp.Path());
  ASSERT_TRUE(certificates.Ok()) << certificates.Problem();
  std::vector<std::string> tls = {"--no-tls"};
  // "server" selects server.pem and server.key; an empty string keeps the --no-tls argument.
  if (*c.certificate) {
    tls = {"--cert", certificates.Path(std::string(c.certificate) + ".pem"), "--key",
           certificates.Path(std::string(c.certificate) + ".key")};
  }
  TlsMailServer server(temp.Path(), tls);
  // Has to come before the port check: a server that exited for lack of its library has port 0
  // too, and that should skip the test, not fail it.
  if (server.Missing()) GTEST_SKIP() << server.Log();
  ASSERT_GT(server.Port(), 0) << server.Log();

  SmtpAccount account;
  account.host = "127.0.0.1";
  account.port = server.Port();
  account.requireTls = true;
  account.user = kUser;
  account.password = kPassword;
  account.timeoutSeconds = 10;
  // When this is not set, the same CA-signed certificate has to be refused.
  if (c.trustTestCa) account.caFile = certificates.Path("ca.pem");
  const MailMessage message{kUser, kUser, "Lanehold Review : 4", "A1B2C3\nThe music is lovely\n Rated stars : 4"};

  // GoogleTest captures at the file descriptor level, so output written directly by a C library is
  // searched for the password as well.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const MailResult result = SmtpClient::Perform(account, message);
  // Capturing ends before the first expectation, so failure messages still reach the console.
  const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

  EXPECT_EQ(output.find(kPassword), std::string::npos) << output;
  EXPECT_EQ(result.error.find(kPassword), std::string::npos) << result.error;
  const auto mail = server.Mail();
  if (!c.delivered) {
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(mail.empty());
    return;
  }
  ASSERT_TRUE(result.sent) << result.error << "\n" << server.Log();
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_TRUE(mail[0]["tls"].get<bool>());
  EXPECT_EQ(mail[0]["login"], kUser);
  EXPECT_EQ(mail[0]["from"], kUser);
  EXPECT_EQ(mail[0]["to"], nlohmann::json::array({kUser}));
  const std::string data = mail[0]["data"];
  EXPECT_NE(data.find("Subject: Lanehold Review : 4\r\n"), std::string::npos) << data;
  EXPECT_NE(data.find("\r\n\r\nA1B2C3\r\nThe music is lovely\r\n Rated stars : 4"), std::string::npos) << data;
}

// Each refused case differs from the delivered one in a single respect: the trust in the CA, the
// certificate shown, or TLS being offered at all. A refusal can therefore be traced to that one
// difference.
INSTANTIATE_TEST_SUITE_P(Servers, SmtpTlsTest,
                         ::testing::Values(TlsCase{"CertificateFromTheTrustedCa", "server", true, true},
                                           TlsCase{"CaNotTrusted", "server", false, false},
                                           TlsCase{"SelfSigned", "self", true, false},
                                           TlsCase{"NoStartTls", "", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No server is started here. The error has to name the CA file, so a plain connection failure on
// port 1 would not pass.
TEST(SmtpTls, AnUnreadableCaFileIsNamedBeforeAnyConnection) {
  SmtpAccount account;
  account.host = "127.0.0.1";
  account.port = 1;
  account.caFile = "/nonexistent/lanehold-ca.pem";
  const MailResult result = SmtpClient::Perform(account, {kUser, kUser, "s", "b"});
  EXPECT_FALSE(result.sent);
  EXPECT_NE(result.error.find("/nonexistent/lanehold-ca.pem"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace lh
