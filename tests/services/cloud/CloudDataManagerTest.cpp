/*
 * Runs the game's cloud sign-in against a real BackendService on loopback and checks what it
 * leaves behind: the player id, the QfData settings, the promotion picture, the toasts and the
 * scene. A test starts the backend, boots a headless game pointed at its address, calls
 * callCloudLogin and then steps frames until the outcome shows, because the answers arrive from
 * other threads. The title data is fetched after the login, and a promotion picture after that, so
 * each stage needs its own wait. Results are read from static members such as QfData::AddDelay and
 * CloudDataManager::CloudUserID.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Sprite.h"
#include "services/ads/QfData.h"
#include "services/backend/BackendService.h"
#include "services/backend/HttpServer.h"
#include "services/cloud/CloudDataManager.h"
#include "services/cloud/DeviceId.h"
#include "services/cloud/LoadImageData.h"
#include "core/MyToast.h"
#include "tests/support/HeadlessGame.h"

namespace lh {
namespace {

using nlohmann::json;

// The surface is saved to a file and read back as bytes, so the server can send it as a reply
// body. The pixels are never drawn; the caller checks the size alone.
std::string MakePng(int w, int h, const std::filesystem::path& folder) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  const auto file = folder / "promo.png";
  IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// The start-up sign-in against the backend program's service on a loopback port.
class CloudTest : public ::testing::Test {
 protected:
  // The two picture paths are answered before the service sees the request. broken.png claims to
  // be a PNG with status 200 but carries HTML, so the fault shows only when the bytes are decoded.
  // The handler reads picture at the time of the request.
  void StartBackend(const json& titleData) {
    std::ofstream(files.Path() / "title.json") << titleData.dump();
    service = std::make_unique<BackendService>(BackendConfig{"4E2A", files.Path() / "title.json", {}, {}});
    server = std::make_unique<HttpServer>([this](const ServerRequest& r) {
      if (r.path == "/promo.png") return ServerReply{200, "image/png", picture};
      if (r.path == "/broken.png") return ServerReply{200, "image/png", "<html>gone</html>"};
      return service->Handle(r);
    });
    ASSERT_TRUE(server->Listen("127.0.0.1", 0));
    server->Start();
  }
  // Valid only after StartBackend, since the port is chosen by the system when the server starts
  // to listen.
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(server->Port()); }

  /// The cloud service entity and the toasts in a running game, pointed at `address`.
  CloudDataManager* Boot(test::HeadlessGame& g, const std::string& address, const std::string& titleId = "") {
    // The address, title id and time limit are set after the entity exists but before the caller
    // starts the login. An empty titleId keeps the component's own value. The limit of 5 seconds
    // is shorter than the ten or so that StepUntil waits, so a login that times out can still be
    // observed.
    g.Start("Play");
    g.GetWorld().Instantiate("Services/MyToast");
    Entity* entity = g.GetWorld().Instantiate("Services/CloudDataManager");
    EXPECT_NE(entity, nullptr);
    auto* cloud = entity->GetComponent<CloudDataManager>();
    cloud->backendAddress = address;
    if (!titleId.empty()) cloud->mCloudTitleId = titleId;
    cloud->timeoutSeconds = 5;
    return cloud;
  }

  /// Steps frames (sleeping a little between them, as the answers come from other threads) until
  /// `done` holds; at most about ten seconds.
  static bool StepUntil(test::HeadlessGame& g, const std::function<bool()>& done) {
    // 2000 rounds of 5 ms make the ten seconds. The condition is tested before each step, so
    // nothing is stepped when it already holds, and once more after the loop so that the last step
    // counts.
    for (int i = 0; i < 2000 && !done(); ++i) {
      g.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  /// Signs in and waits for the title data's log line.
  void LoginAndReadTitleData(test::HeadlessGame& g, test::LogCapture& log) {
    // The log must already be capturing when this is called, or the awaited line could be missed.
    // A failed wait ends just this helper; the calling test runs on.
    CloudDataManager* cloud = Boot(g, Address());
    cloud->callCloudLogin();
    ASSERT_TRUE(StepUntil(g, [&] { return log.Contains(" got data: "); }));
  }

  test::TempFolder files;
  std::string picture;
  std::unique_ptr<BackendService> service;
  // Declared last so that it is destroyed first: its handler uses the picture and the service
  // above.
  std::unique_ptr<HttpServer> server;
};

TEST_F(CloudTest, LoginGivesTheSamePlayerIdToTheSameDeviceAndAnotherToAnother) {
  StartBackend(json::object());
  // One game at a time: the second start of the same device reads the first one's data folder.
  test::TempFolder deviceData;
  // Kept outside the scopes because the next game signs in again and writes the same static
  // CloudUserID.
  std::string firstId;
  {
    test::HeadlessGame first(1, {}, deviceData.Path());
    test::LogCapture log;
    Boot(first, Address())->callCloudLogin();
    ASSERT_TRUE(StepUntil(first, [] { return CloudDataManager::IsNetAvailable; }));
    firstId = CloudDataManager::CloudUserID;
    const std::string device = first.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Plain().GetString(kDeviceIdKey);
    EXPECT_TRUE(IsDeviceId(device));
    // The custom id sent at login is the letter a followed by the stored device id, so asking the
    // service for that text must give the same player.
    EXPECT_EQ(firstId, service->PlayerIdFor("a" + device));
    EXPECT_TRUE(log.Contains("Congratulations, you made your first successful API call! " + firstId));
  }
  {
    test::HeadlessGame again(1, {}, deviceData.Path());
    Boot(again, Address())->callCloudLogin();
    ASSERT_TRUE(StepUntil(again, [] { return CloudDataManager::IsNetAvailable; }));
    EXPECT_EQ(CloudDataManager::CloudUserID, firstId);
  }
  // This game does not get deviceData, so it has no stored device id to reuse. Three logins
  // therefore leave two accounts.
  test::HeadlessGame otherDevice;
  Boot(otherDevice, Address())->callCloudLogin();
  ASSERT_TRUE(StepUntil(otherDevice, [] { return CloudDataManager::IsNetAvailable; }));
  EXPECT_NE(CloudDataManager::CloudUserID, firstId);
  EXPECT_EQ(service->AccountCount(), 2u);
}

// The second DeviceUniqueId call must return the same id, which shows that the replacement was
// stored and not just made up for one call.
TEST_F(CloudTest, AMalformedStoredDeviceIdIsReplaced) {
  test::HeadlessGame g;
  g.Start("Play");
  Preferences& prefs = g.GetWorld().GetSystem<PreferencesSystem>()->Prefs();
  prefs.Plain().SetString(kDeviceIdKey, "../../etc");
  const std::string id = DeviceUniqueId(prefs);
  EXPECT_TRUE(IsDeviceId(id));
  EXPECT_EQ(DeviceUniqueId(prefs), id);
}

// The values expected when the title data changes nothing. A case alters only the fields its keys
// should affect, so the comparison also proves that the others were left alone. The "false" and
// "no" entries are texts, not booleans.
struct Defaults {
  float addDelay = 1, addDelayLf = 1, addDelayLs = 1;
  std::string needRate = "no";
  int rateAtNum = 2;
  std::string needMenuAd = "false", needExternalAd = "false", menuAdUrl = "false", menuAdName = "New Game",
              menuAd2Url = "false", menuAdImage = "false";
};

// Compares all the remote settings, not just the changed ones. As the QfData fields are static,
// this also catches a value left over from an earlier test in the same process.
void ExpectRemoteValues(const Defaults& d) {
  EXPECT_FLOAT_EQ(QfData::AddDelay, d.addDelay);
  EXPECT_FLOAT_EQ(QfData::AddDelay_lf, d.addDelayLf);
  EXPECT_FLOAT_EQ(QfData::AddDelay_ls, d.addDelayLs);
  EXPECT_EQ(QfData::NeedRate, d.needRate);
  EXPECT_EQ(QfData::RateAtNum, d.rateAtNum);
  EXPECT_EQ(QfData::NeedMenuAd, d.needMenuAd);
  EXPECT_EQ(QfData::needExternalAd, d.needExternalAd);
  EXPECT_EQ(QfData::MenuAdUrl, d.menuAdUrl);
  EXPECT_EQ(QfData::MenuAdName, d.menuAdName);
  EXPECT_EQ(QfData::MenuAd2Url, d.menuAd2Url);
  EXPECT_EQ(QfData::MenuAdImage, d.menuAdImage);
}

// expect turns the defaults into the wanted values and may be null when nothing changes.
// skippedKeys names the keys whose values must be reported in the log as skipped.
struct TitleDataCase {
  const char* name;
  json titleData;
  std::function<void(Defaults&)> expect;
  const char* logLine;
  std::vector<const char*> skippedKeys;
};

void PrintTo(const TitleDataCase& c, std::ostream* os) { *os << c.name; }

class TitleDataFlowTest : public CloudTest, public ::testing::WithParamInterface<TitleDataCase> {};

TEST_P(TitleDataFlowTest, WritesTheRemoteValuesKeyByKey) {
  const TitleDataCase& c = GetParam();
  StartBackend(c.titleData);
  test::HeadlessGame g;
  test::LogCapture log;
  LoginAndReadTitleData(g, log);
  Defaults expected;
  // Calling an empty std::function would throw, and the "Empty" case has none.
  if (c.expect) c.expect(expected);
  ExpectRemoteValues(expected);
  EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
  for (const char* key : c.skippedKeys) {
    EXPECT_TRUE(log.Contains(std::string("title data \"") + key + "\" skipped")) << key;
  }
  // None of the cases asks for a promotion with a usable picture, so no download may be running
  // and no picture may be set.
  EXPECT_FALSE(LoadImageData::mee->Busy());
  EXPECT_EQ(QfData::MenuAd_Image, nullptr);
}

// In each expected log line the outer two texts equal menuAdUrl and the middle one equals
// needExternalAd. "yes_3" sets two settings at once: the flag "yes" and the count 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleDataFlowTest,
    ::testing::Values(
        TitleDataCase{"OnlyAddDelay", {{"adddelay", "2.5"}}, [](Defaults& d) { d.addDelay = 2.5f; },
                      "false got data: false :: false", {}},
        TitleDataCase{"NeedRate", {{"NeedRate", "yes_3"}}, [](Defaults& d) { d.needRate = "yes"; d.rateAtNum = 3; },
                      "false got data: false :: false", {}},
        TitleDataCase{"ExternalAdOff",
                      {{"showexternalad", "no_games.other_Other Game"}, {"externalimage", "http://127.0.0.1:1/x.png"}},
                      [](Defaults& d) {
                        // "no_games.other_Other Game" is split at the underscores into flag,
                        // address and name. All three are stored even though the flag is "no", but
                        // the picture address stays "false" and is not fetched.
                        d.needExternalAd = "no";
                        d.menuAdUrl = "games.other";
                        d.menuAdName = "Other Game";
                      },
                      "games.other got data: no :: games.other", {}},
        TitleDataCase{"Empty", json::object(), nullptr, "false got data: false :: false", {}},
        TitleDataCase{"EveryKey",
                      {{"needMenuAd", "yes"}, {"showexternalad2", "games.second"}, {"adddelay", "0.5"},
                       {"AddDelay_lf", "4"}, {"AddDelay_ls", "7.25"}, {"NeedRate", "yes_6"}},
                      [](Defaults& d) {
                        d.needMenuAd = "yes";
                        d.menuAd2Url = "games.second";
                        d.addDelay = 0.5f;
                        d.addDelayLf = 4;
                        d.addDelayLs = 7.25f;
                        d.needRate = "yes";
                        d.rateAtNum = 6;
                      },
                      "false got data: false :: false", {}},
        // A malformed value leaves just its own setting(s) at the default; the rest still apply.
        TitleDataCase{"Malformed",
                      {{"adddelay", "2,5"}, {"AddDelay_lf", "3"}, {"AddDelay_ls", "soon"}, {"NeedRate", "yes"},
                       {"showexternalad", "yes_games.other"}, {"needMenuAd", "yes"}},
                      [](Defaults& d) {
                        // "2,5" and "soon" are not numbers, "yes" lacks its count and
                        // "yes_games.other" lacks the name. Where one value feeds several
                        // settings, none of them changes: needRate stays "no" although the "yes"
                        // could be read.
                        d.addDelayLf = 3;
                        d.needMenuAd = "yes";
                      },
                      "false got data: false :: false", {"adddelay", "AddDelay_ls", "NeedRate", "showexternalad"}},
        TitleDataCase{"BadRateCount", {{"NeedRate", "yes_three"}, {"adddelay", "3"}}, [](Defaults& d) { d.addDelay = 3; },
                      "false got data: false :: false", {"NeedRate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudTest, APromotionRequestDownloadsAndKeepsThePicture) {
  picture = MakePng(48, 24, files.Path());
  // The picture's address contains the port, which is known only once the server listens. So the
  // backend starts with empty title data and the file is rewritten afterwards; the service reads
  // it at the request.
  StartBackend(json::object());
  std::ofstream(files.Path() / "title.json")
      << json({{"showexternalad", "yes_games.other_Other Game"}, {"externalimage", Address() + "/promo.png"}}).dump();
  test::HeadlessGame g;
  test::LogCapture log;
  LoginAndReadTitleData(g, log);
  EXPECT_EQ(QfData::needExternalAd, "yes");
  EXPECT_EQ(QfData::MenuAdImage, Address() + "/promo.png");
  // The title data's log line comes before the download has finished, so the picture needs a wait
  // of its own.
  ASSERT_TRUE(StepUntil(g, [] { return QfData::MenuAd_Image != nullptr; }));
  // Width and height differ, so swapping them would fail the test.
  EXPECT_EQ(QfData::MenuAd_Image->width, 48);
  EXPECT_EQ(QfData::MenuAd_Image->height, 24);
  EXPECT_TRUE(std::filesystem::exists(QfData::MenuAd_Image->file));
  EXPECT_TRUE(log.Contains("MenuAdImage-----"));
}

TEST_F(CloudTest, ABrokenPromotionPictureIsLoggedAndNotUsed) {
  StartBackend(json::object());
  std::ofstream(files.Path() / "title.json")
      << json({{"showexternalad", "yes_games.other_Other Game"}, {"externalimage", Address() + "/broken.png"}}).dump();
  test::HeadlessGame g;
  test::LogCapture log;
  LoginAndReadTitleData(g, log);
  ASSERT_TRUE(StepUntil(g, [&] { return log.Contains("was not used"); }));
  EXPECT_EQ(QfData::MenuAd_Image, nullptr);
  // The loader has to be free again after a failure, not only after a finished picture.
  EXPECT_FALSE(LoadImageData::mee->Busy());
}

TEST_F(CloudTest, TitleDataTroubleOnlyLogsAndKeepsTheDefaults) {
  StartBackend(json::object());
  std::ofstream(files.Path() / "title.json") << "{ broken";
  test::HeadlessGame g;
  test::LogCapture log;
  Boot(g, Address())->callCloudLogin();
  ASSERT_TRUE(StepUntil(g, [&] { return log.Contains("Got error getting titleData:"); }));
  // The login itself succeeded, so a failure to read the title data must not put the game offline
  // or change the scene.
  EXPECT_TRUE(CloudDataManager::IsNetAvailable);
  EXPECT_TRUE(log.Contains("TitleDataUnavailable"));
  ExpectRemoteValues(Defaults{});
  EXPECT_EQ(g.GetWorld().Scenes().CurrentScene(), "Play");
}

// An empty titleId leaves the component's own in place. reportPart is a piece of text that the
// toast must contain to name the cause.
struct LoginFailureCase {
  const char* name;
  bool serverRuns;
  const char* titleId;
  const char* reportPart;
};

void PrintTo(const LoginFailureCase& c, std::ostream* os) { *os << c.name; }

class LoginFailureTest : public CloudTest, public ::testing::WithParamInterface<LoginFailureCase> {};

TEST_P(LoginFailureTest, ToastsTheReportAndGoesOnOfflineToTheFirstMenu) {
  const LoginFailureCase& c = GetParam();
  // Nothing is expected to listen on port 1, so the connection fails without a server of ours.
  std::string address = "http://127.0.0.1:1";
  if (c.serverRuns) {
    // If the title data were read despite the refused login, AddDelay would become 9 and the check
    // for the default of 1 would fail.
    StartBackend(json{{"adddelay", "9"}});
    address = Address();
  }
  test::HeadlessGame g;
  Boot(g, address, c.titleId)->callCloudLogin();
  // On a slow machine the start scene may move on by its own timing before the failure arrives:
  // wait for both the first menu and the failure's toast.
  ASSERT_TRUE(StepUntil(g, [&] {
    return g.GetWorld().Scenes().CurrentScene() == "FirstMenu" && MyToast::mee && !MyToast::mee->History().empty();
  }));
  // The first entry is the oldest toast, so the login's report must come before any other message.
  const std::string toast = MyToast::mee->History().front();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(toast.rfind("error ", 0), 0u) << toast;
  EXPECT_NE(toast.find(c.reportPart), std::string::npos) << toast;
  EXPECT_FALSE(CloudDataManager::IsNetAvailable);
  EXPECT_EQ(CloudDataManager::CloudUserID, "");
  ExpectRemoteValues(Defaults{});
}

// "BEEF" differs from the backend's "4E2A", so that login reaches the server and is refused there,
// while the other never connects.
INSTANTIATE_TEST_SUITE_P(Causes, LoginFailureTest,
                         ::testing::Values(LoginFailureCase{"NoBackend", false, "", "127.0.0.1"},
                                           LoginFailureCase{"WrongTitle", true, "BEEF", "InvalidTitleId"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
