/*
 * Builds a bootable game on a private copy of the resources and lets suites drive its ad networks
 * and backend. ServiceRun turns its overrides into a CustomResources folder, starts a HeadlessGame
 * on that folder and marks the tutorials done; Boot must follow before the ad manager can be used.
 * LoopbackBackend answers HTTP from its own thread, sharing its answers and request list with the
 * test under a mutex. The network lookups go through the running QfData, so they give null or an
 * empty name when there is none.
 */
#include "tests/services/ads/ServiceGame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Master.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/TwoButtonPopup.h"
#include "engine/prefs/PreferencesSystem.h"
#include "progress/StatsController.h"
#include "progress/TutorialCalls.h"
#include "services/ads/QfData.h"
#include "services/cloud/CloudDataManager.h"

namespace lh::test {

namespace fs = std::filesystem;

CustomResources::CustomResources(const SettingOverrides& overrides) {
  const fs::path shipped = ResourceFolder();
  for (const auto& entry : fs::directory_iterator(shipped)) {
    // Everything except Settings is linked as a whole. Settings has to be a real folder, because
    // creating a different Build.xml inside a link would touch the shipped one.
    if (entry.path().filename() != "Settings") fs::create_directory_symlink(entry.path(), Path() / entry.path().filename());
  }
  fs::create_directory(Path() / "Settings");
  for (const auto& entry : fs::directory_iterator(shipped / "Settings")) {
    if (entry.path().filename() != "Build.xml") fs::create_symlink(entry.path(), Path() / "Settings" / entry.path().filename());
  }
  std::ifstream in(shipped / "Settings" / "Build.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  for (const auto& [name, value] : overrides) {
    // Matches the text of the element, so an existing setting is found only if it is written with
    // name before value, double quotes and this spacing.
    const std::string key = "<Setting name=\"" + name + "\" value=\"";
    const size_t at = xml.find(key);
    if (at == std::string::npos) {
      // A missing setting goes in just before the closing tag; without that tag insert throws
      // std::out_of_range.
      xml.insert(xml.rfind("</Settings>"), "  " + key + value + "\"/>\n");
    } else {
      const size_t start = at + key.size();
      // Replaces only the text up to the next quote. Values are inserted as they are, so they must
      // already be valid inside an XML attribute. If a name is given twice, the later value wins.
      xml.replace(start, xml.find('"', start) - start, value);
    }
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a game
  // reads it.
  std::ofstream(Path() / "Settings" / "Build.xml") << xml;
}

LoopbackBackend::LoopbackBackend() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so parallel test runs do not collide; getsockname
  // below reads back which one it was.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because the thread uses listener_ at once. port_ is not written after this, so
  // Address can read it without the lock.
  thread_ = std::thread([this] { Run(); });
}

LoopbackBackend::~LoopbackBackend() {
  // The order matters: the thread must have ended before the listener is closed, or it could poll
  // a closed descriptor.
  stop_ = true;
  thread_.join();
  close(listener_);
}

void LoopbackBackend::Serve(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

std::string LoopbackBackend::Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackBackend::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackBackend::Run() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms limit lets the loop notice stop_ even when nobody connects.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Handle(connection);
    close(connection);
  }
}

void LoopbackBackend::Handle(int connection) {
  std::string request;
  char buffer[4096];
  size_t headerEnd = std::string::npos;
  size_t wanted = 0;
  while (true) {
    // A request is complete once the headers, the four bytes of the blank line and the announced
    // body are in: headers ending at 100 with a length of 20 need 124 bytes.
    if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + wanted) break;
    pollfd readable{connection, POLLIN, 0};
    // A client silent for 2 s is dropped without an answer, so it cannot hold up the single
    // serving thread for good.
    if (poll(&readable, 1, 2000) <= 0) return;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
    // Searches the whole text received so far, so a blank line split across two reads is still
    // found.
    if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
      std::string lower = request.substr(0, headerEnd);
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (const size_t at = lower.find("content-length:"); at != std::string::npos) {
        // 15 is the length of "content-length:"; stoul skips the space after it and stops at the
        // line end.
        wanted = std::stoul(lower.substr(at + 15));
      }
    }
  }
  // Takes what stands between the first two spaces of the request line. A query string stays part
  // of the path and must be included in the key given to Serve.
  const size_t pathStart = request.find(' ') + 1;
  std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  Answer answer{404, "text/plain", "not found"};
  {
    // The answer is copied under the lock and sent after its release, so a slow client does not
    // block the test thread.
    std::lock_guard lock(mutex_);
    requests_.push_back(path);
    if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
  }
  std::ostringstream out;
  out << "HTTP/1.1 " << answer.status << " X\r\nContent-Type: " << answer.contentType
      << "\r\nContent-Length: " << answer.body.size() << "\r\nConnection: close\r\n\r\n"
      << answer.body;
  const std::string response = out.str();
  size_t sent = 0;
  while (sent < response.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a closed connection
    // return an error instead of raising SIGPIPE, which would end the test process.
    const ssize_t n = send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

void ServeLoginAndTitleData(LoopbackBackend& backend, const std::map<std::string, std::string>& titleData) {
  backend.Serve("/v1/login", {200, "application/json", R"({"playerId":"P-1234"})"});
  // Starts as an object so that empty title data is sent as {} and not as null.
  nlohmann::json data = nlohmann::json::object();
  for (const auto& [key, value] : titleData) data[key] = value;
  backend.Serve("/v1/title-data", {200, "application/json", nlohmann::json{{"data", data}}.dump()});
}

SimulatedAdNetwork* AdNetworkOf(const std::string& name) {
  QfData* ads = QfData::mee.Get();
  if (!ads) return nullptr;
  // Any name other than "A" or "B" selects network C.
  AdNetwork& network = name == "A" ? ads->NetworkA() : name == "B" ? ads->NetworkB() : ads->NetworkC();
  return dynamic_cast<SimulatedAdNetwork*>(&network);
}

std::string NetworkShowingVideo() {
  for (const char* name : {"A", "B", "C"}) {
    if (SimulatedAdNetwork* network = AdNetworkOf(name); network && network->IsShowing()) return name;
  }
  return "";
}

ServiceRun::ServiceRun(const SettingOverrides& settings) {
  SettingOverrides all = settings;
  bool hasBackend = false;
  for (const auto& [name, value] : settings) hasBackend = hasBackend || name == "backendAddress";
  // Added only when the caller gave no address, so suites with a LoopbackBackend keep theirs.
  if (!hasBackend) all.emplace_back("backendAddress", "off");
  // Opened links and popup history outlive a single game, so they are cleared to keep an earlier
  // run out of this one's checks.
  LinkOpener::ClearOpened();
  TwoButtonPopup::ClearHistory();
  resources_ = std::make_unique<CustomResources>(all);
  // The folder must exist before the game that reads it. As resources_ is declared first, it is
  // also destroyed after the game.
  game_ = std::make_unique<HeadlessGame>(1, resources_->Path());
  auto& plain = GetWorld().GetSystem<PreferencesSystem>()->Prefs().Plain();
  // Covers the enum range including both ends, and is written before Boot so that the flags are
  // there when the first scene starts.
  for (int index = TutorialCalls::BuildUnitInGameplay; index <= TutorialCalls::ReturnToMenu; ++index)
    plain.SetInt("isTutorialDone_" + std::to_string(index), 1);
  plain.Save();
}

void ServiceRun::Boot(double seconds) {
  game_->Start();
  game_->RunFor(seconds);
}

bool ServiceRun::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double waited = 0; waited < seconds; waited += HeadlessGame::kFrame) {
    if (done()) return true;
    game_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Checks once more after the last frame, which the loop itself would miss; with zero seconds
  // this is the only check.
  return done();
}

void ServiceRun::StartNetworks() {
  Ads().AdInit();
  Ads().InitNetworkB();
  Ads().InitNetworkC();
  game_->RunFor(1.0);
}

QfData& ServiceRun::Ads() {
  QfData* ads = QfData::mee.Get();
  // Fails with a clear message when called before Boot has brought up the manager, where a
  // reference could not express its absence.
  if (!ads) throw std::logic_error("no ad manager runs");
  return *ads;
}

int ServiceRun::Gems() { return Master::Stats->Gem(); }
int ServiceRun::Stars() { return Master::Stats->Star(); }
const std::string& ServiceRun::Scene() { return GetWorld().Scenes().CurrentScene(); }

}  // namespace lh::test
