#pragma once
// A running game with the rating popup, an ad manager holding it, and the feedback mail pointed at
// a loopback mail server (plain SMTP, since a loopback server has no certificate).

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesSystem.h"
#include "services/ads/QfData.h"
#include "services/cloud/CloudDataManager.h"
#include "services/rating/MailHandler.h"
#include "services/rating/RateManager.h"
#include "tests/engine/net/SmtpTestServer.h"
#include "tests/support/HeadlessGame.h"

namespace lh::test {

inline constexpr const char* kFeedbackAccount = "feedback@lanehold.test";
inline constexpr const char* kPassword = "Rating-Pa55-77x";
inline constexpr const char* kPasswordVariable = "LANEHOLD_TEST_SMTP_PASSWORD";
inline constexpr const char* kPlayerId = "0A1B2C3D4E5F6071";

class RatingTest : public ::testing::Test {
 protected:
  RatingTest() : server(kFeedbackAccount, kPassword) {
    CloudDataManager::CloudUserID = kPlayerId;
    ::setenv(kPasswordVariable, kPassword, 1);
    game.Start("FirstMenu");
    World& world = game.GetWorld();
    root = world.Instantiate("Services/Rate Popup");
    rate = root->GetComponent<RateManager>();
    mail = root->GetComponent<MailHandler>();
    mail->smtpHost = "127.0.0.1";
    mail->smtpPort = server.Port();
    mail->smtpAccount = kFeedbackAccount;
    mail->smtpPasswordEnv = kPasswordVariable;
    mail->smtpTls = "false";
    Entity& adsEntity = world.CreateEntity("Ads");
    ads = &adsEntity.AddComponent<QfData>();
    ads->RateGameObj = Popup();
    ads->InsideRateObj = {Page("RatePage"), Page("ReviewPage")};
    game.Step();
  }
  ~RatingTest() override {
    ::unsetenv(kPasswordVariable);
  }

  Entity* Popup() const { return root->FindChild("Popup"); }
  Entity* Page(const char* name) const { return Popup()->FindChild(name); }
  Entity* Child(const char* page, const char* name) const { return Page(page)->FindChild(name); }
  Entity* Star(int index) const { return Page("RatePage")->FindChild("Stars")->FindChild("Star" + std::to_string(index)); }
  std::string Stored(const char* key) {
    return game.GetWorld().GetSystem<PreferencesSystem>()->Prefs().Plain().GetString(key);
  }

  /// Steps frames, sleeping a little between them, until `done` holds; at most about ten seconds.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      game.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  /// The mails that arrived once `count` did (or the wait ran out), stepping the game meanwhile.
  std::vector<ReceivedMail> MailAfter(size_t count) {
    StepUntil([&] { return server.Mail().size() >= count && mail->Pending() == 0; });
    return server.Mail();
  }

  SmtpTestServer server;
  HeadlessGame game;
  Entity* root = nullptr;
  RateManager* rate = nullptr;
  MailHandler* mail = nullptr;
  QfData* ads = nullptr;
};

}  // namespace lh::test
