/*
 * Checks the backend's login and title-data operations over real loopback HTTP. Start writes the
 * title-data file, builds the service and puts it behind an HttpServer; Post then sends JSON
 * through HttpClient, and Body parses the reply for the checks. The title data and the accounts
 * database lie in the fixture's temporary folder, which outlives Restart, so accounts can be
 * checked across a restart. A test that changes the body limit must do so before Start.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

using nlohmann::json;

/// The backend program's service on a loopback port, its files in a temporary folder.
class BackendTest : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port, which Post reads back from the server. A failed
  // ASSERT_TRUE leaves just this function, not the test that called it.
  void Start(const std::string& titleDataText = R"({"adddelay":"2.5"})") {
    std::ofstream(temp.Path() / "title.json") << titleDataText;
    config.titleId = "4E2A";
    config.titleDataFile = temp.Path() / "title.json";
    config.database = (temp.Path() / "accounts.db").string();
    service = std::make_unique<BackendService>(config);
    server = std::make_unique<HttpServer>([this](const ServerRequest& r) { return service->Handle(r); });
    server->maxBodyBytes = maxBodyBytes;
    ASSERT_TRUE(server->Listen("127.0.0.1", 0));
    server->Start();
  }
  // The server goes first because its handler calls into the service. Start then opens the same
  // accounts.db again but overwrites title.json with the default text.
  void Restart() {
    server.reset();
    service.reset();
    Start();
  }
  HttpResponse Post(const std::string& path, const json& body) {
    HttpRequest request;
    request.method = "POST";
    request.url = "http://127.0.0.1:" + std::to_string(server->Port()) + path;
    request.body = body.dump();
    request.headers = {"Content-Type: application/json"};
    return HttpClient::Perform(request);
  }
  // With exceptions turned off, a reply that is not JSON gives a discarded value instead of
  // throwing here.
  static json Body(const HttpResponse& r) { return json::parse(r.body, nullptr, false); }

  test::TempFolder temp;
  BackendConfig config;
  size_t maxBodyBytes = 64 * 1024;
  std::unique_ptr<BackendService> service;
  // Members are destroyed in reverse order, so the server ends before the service its handler
  // uses, and the files' folder goes last.
  std::unique_ptr<HttpServer> server;
};

TEST_F(BackendTest, LoginCreatesOneStablePlayerIdPerCustomIdThatSurvivesARestart) {
  Start();
  const json login = {{"titleId", "4E2A"}, {"customId", "a123"}, {"createAccount", true}};
  const HttpResponse first = Post("/v1/login", login);
  ASSERT_TRUE(first.Ok()) << first.body;
  const std::string id = Body(first)["playerId"];
  EXPECT_EQ(id.size(), 16u);
  EXPECT_TRUE(Body(first)["newlyCreated"].get<bool>());
  const HttpResponse again = Post("/v1/login", login);
  EXPECT_EQ(Body(again)["playerId"], id);
  EXPECT_FALSE(Body(again)["newlyCreated"].get<bool>());
  const HttpResponse other = Post("/v1/login", {{"titleId", "4E2A"}, {"customId", "a999"}, {"createAccount", true}});
  EXPECT_NE(Body(other)["playerId"], id);

  // Without createAccount the id can come only from the stored account. The count of 2 stands for
  // a123 and a999: the repeated logins added nothing.
  Restart();
  const HttpResponse known = Post("/v1/login", {{"titleId", "4E2A"}, {"customId", "a123"}, {"createAccount", false}});
  ASSERT_TRUE(known.Ok()) << known.body;
  EXPECT_EQ(Body(known)["playerId"], id);
  EXPECT_EQ(service->AccountCount(), 2u);
}

struct RefusedCase {
  const char* name;
  const char* path;
  json body;
  int status;
  const char* error;
};

// GoogleTest finds this by argument lookup and uses it to show a failing parameter by its case
// name.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class BackendRefusalTest : public BackendTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BackendRefusalTest, AnswersWithACodeAndAReadableMessage) {
  Start();
  const RefusedCase& c = GetParam();
  const HttpResponse r = Post(c.path, c.body);
  EXPECT_EQ(r.status, c.status);
  const json body = Body(r);
  EXPECT_EQ(body["error"], c.error);
  EXPECT_TRUE(body["message"].is_string());
}

// A missing createAccount counts as false, so an unknown id gets 404 instead of a new account. In
// the last case %FF%FE stands for two bytes that are not valid UTF-8; the reply must still be
// parseable JSON.
INSTANTIATE_TEST_SUITE_P(
    Requests, BackendRefusalTest,
    ::testing::Values(
        RefusedCase{"WrongTitle", "/v1/login", {{"titleId", "FFFF"}, {"customId", "a1"}, {"createAccount", true}}, 400,
                    "InvalidTitleId"},
        RefusedCase{"NoCustomId", "/v1/login", {{"titleId", "4E2A"}, {"createAccount", true}}, 400, "InvalidCustomId"},
        RefusedCase{"UnknownWithoutCreate", "/v1/login", {{"titleId", "4E2A"}, {"customId", "a1"}}, 404,
                    "AccountNotFound"},
        RefusedCase{"TitleDataBeforeLogin", "/v1/title-data", {{"titleId", "4E2A"}, {"playerId", "0011223344556677"}},
                    401, "NotSignedIn"},
        RefusedCase{"NotAnObject", "/v1/login", json::array({1, 2}), 400, "InvalidRequest"},
        RefusedCase{"NoSuchOperation", "/v1/other", json::object(), 404, "NotFound"},
        RefusedCase{"PathNotUtf8", "/v1/%FF%FEx", json::object(), 404, "NotFound"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, TitleDataIsReadFromItsFileAtEveryRequest) {
  Start();
  const std::string id = Body(Post("/v1/login", {{"titleId", "4E2A"}, {"customId", "a1"}, {"createAccount", true}}))["playerId"];
  const json ask = {{"titleId", "4E2A"}, {"playerId", id}};
  EXPECT_EQ(Body(Post("/v1/title-data", ask))["data"], json({{"adddelay", "2.5"}}));
  // The temporary stream closes at the end of this statement, so the new text is on disk before
  // the next request. The server is not restarted in between.
  std::ofstream(config.titleDataFile) << R"({"NeedRate":"yes_3"})";
  EXPECT_EQ(Body(Post("/v1/title-data", ask))["data"], json({{"NeedRate", "yes_3"}}));
  std::ofstream(config.titleDataFile) << "not json";
  const HttpResponse broken = Post("/v1/title-data", ask);
  EXPECT_EQ(broken.status, 503);
  EXPECT_EQ(Body(broken)["error"], "TitleDataUnavailable");
}

TEST_F(BackendTest, OversizedAndMalformedRequestsAreRefused) {
  // The body sent below is 215 bytes: 200 for the id and 15 for the JSON around it, well over this
  // limit of 64.
  maxBodyBytes = 64;
  Start();
  const HttpResponse big = Post("/v1/login", {{"customId", std::string(200, 'x')}});
  EXPECT_EQ(big.status, 413);
  // The method stays at its default here, unlike in Post, and the login path has to refuse it with
  // 405.
  HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(server->Port()) + "/v1/login";
  const HttpResponse get = HttpClient::Perform(request);
  EXPECT_EQ(get.status, 405);
}

}  // namespace
}  // namespace lh
