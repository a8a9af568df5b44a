// The start scene's flow as a player sees it: the splash, the login, the promotion panel once per
// start, the ad networks started only after a successful login, and the title screen reached
// whether or not the backend answers. The backend is a server on loopback.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Master.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/TwoButtonPopup.h"
#include "engine/ui/Label.h"
#include "engine/ui/PictureWidget.h"
#include "services/ads/QfData.h"
#include "services/cloud/CloudDataManager.h"
#include "services/promotion/AppChecker.h"
#include "services/promotion/GamePromotion.h"
#include "core/MyToast.h"
#include "tests/services/ads/ServiceGame.h"

namespace lh::test {
namespace {

// Gives the loopback server a real picture that the game can decode. Binary mode keeps the bytes
// unchanged, and a missing file would give an empty string.
std::string ShippedPicture() {
  std::ifstream in(ResourceFolder() / "Textures" / "UI" / "Logo.png", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// True only when all three networks exist and are initialized. The null test comes first, so this
// can be asked before a network has been made.
bool NetworksStarted() {
  for (const char* name : {"A", "B", "C"}) {
    if (!AdNetworkOf(name) || !AdNetworkOf(name)->IsInitialized()) return false;
  }
  return true;
}

// Looks the panel up anew on each call and checks nothing, so it needs a booted game whose
// GamePromotion exists.
Entity& Panel() { return *GamePromotion::mee->GamePromotion_obj.Get(); }

TEST(StartScene, AFailedLoginReachesTheTitleOfflineWithoutAdNetworks) {
  ServiceRun run;  // no backend address: the login fails at once
  run.Boot(1.0);
  EXPECT_EQ(run.Scene(), "FirstMenu");
  ASSERT_NE(QfData::mee.Get(), nullptr) << "the services live on";
  ASSERT_NE(GamePromotion::mee.Get(), nullptr);
  // The promotion step counts as run even though the panel stayed hidden, so a failed login does
  // not hold up the way to the title.
  EXPECT_TRUE(GamePromotion::mee->HasRun());
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_FALSE(AdNetworkOf("A")->IsInitialized());
  EXPECT_FALSE(AdNetworkOf("B")->IsInitialized());
  EXPECT_FALSE(AdNetworkOf("C")->IsInitialized());
  ASSERT_FALSE(MyToast::mee->History().empty());
  EXPECT_EQ(MyToast::mee->History().front().rfind("error ", 0), 0u) << MyToast::mee->History().front();
}

// The first login fails during Boot. The test then moves to "Menu" and calls the failure handler
// by hand, which must show its toast but not send the player back to the first menu.
TEST(StartScene, ALoginFailingAfterTheStartMovedOnLeavesThePlayerWhereTheyAre) {
  ServiceRun run;
  run.Boot();
  ASSERT_TRUE(GamePromotion::mee->HasRun());
  run.GetWorld().Scenes().LoadScene("Menu");
  run.Game().Step(2);
  ASSERT_EQ(run.Scene(), "Menu");
  CloudDataManager* cloud = QfData::mee->PFab.Get();
  ASSERT_NE(cloud, nullptr);
  // A failure that arrives after the start scene had gone on by its own timing.
  cloud->OnLoginFailure("the backend did not answer in time");
  run.Game().RunFor(2.5);  // the toast of the first failure is over
  EXPECT_EQ(run.Scene(), "Menu");
  EXPECT_EQ(MyToast::mee->History().back(), "error the backend did not answer in time");
  EXPECT_FALSE(AdNetworkOf("A")->IsInitialized());
}

TEST(StartScene, TheGiftPopupIsOfferedAtStartAndTheHeadlessAnswerIsOnlyLogged) {
  // Created before the game so that it also captures what is logged during the start.
  LogCapture log;
  ServiceRun run(SettingOverrides{{"popupHeadlessAnswer", "yes"}});
  run.Boot();
  ASSERT_FALSE(TwoButtonPopup::History().empty());
  EXPECT_EQ(TwoButtonPopup::History().front().title, "Claim Gift");
  EXPECT_EQ(TwoButtonPopup::History().front().message, "Install the app Sand Rally 3 and get reward 1000 Gems");
  EXPECT_TRUE(log.Contains("Yes button pressed"));
}

TEST(StartScene, ALoginWithoutAPromotionGoesOnToTheTitleAndStartsTheNetworks) {
  // The replies are set up before the run boots, because the start scene signs in by itself.
  LoopbackBackend backend;
  ServeLoginAndTitleData(backend, {{"needMenuAd", "no"}, {"adddelay", "2.5"}});
  ServiceRun run(SettingOverrides{{"backendAddress", backend.Address()}});
  run.Boot(0.1);
  // The login and the title data are separate answers, so they are awaited one after the other.
  ASSERT_TRUE(run.RunUntil([] { return CloudDataManager::IsNetAvailable; }, 2.0));
  // The title data asks for no picture: the start goes straight on to the title.
  ASSERT_TRUE(run.RunUntil([] { return QfData::AddDelay == 2.5f; }, 2.0));
  EXPECT_TRUE(run.RunUntil([&] { return run.Scene() == "FirstMenu"; }, 1.0));
  EXPECT_TRUE(NetworksStarted());
}

TEST(StartScene, ThePromotionPanelShowsOncePerStartAndItsButtonsLeadToTheTitle) {
  // Each button gets a new backend and a new run, since the panel shows only once per start. The
  // trace names the button in a failure message.
  for (const char* button : {"CloseButton", "OpenButton"}) {
    SCOPED_TRACE(button);
    LoopbackBackend backend;
    // The value splits into the flag "yes", the package com.example.tracks and the name "Dune
    // Tracks". The name must appear on the panel, and the package ends the store link that
    // OpenButton opens.
    ServeLoginAndTitleData(backend, {{"needMenuAd", "yes"},
                                     {"showexternalad", "yes_com.example.tracks_Dune Tracks"},
                                     {"externalimage", backend.Address() + "/promo.png"}});
    backend.Serve("/promo.png", {200, "image/png", ShippedPicture()});
    ServiceRun run(SettingOverrides{{"backendAddress", backend.Address()}});
    run.Boot(0.1);
    ASSERT_TRUE(run.RunUntil([] { return Panel().ActiveSelf(); }, 8.0)) << "the promotion panel did not show";
    run.Game().RunFor(1.0);
    // The extra second shows that the panel does not close by itself and that the start scene does
    // not move on behind it.
    ASSERT_TRUE(Panel().ActiveSelf()) << "the panel waits for the player";
    EXPECT_EQ(run.Scene(), "Start");
    EXPECT_TRUE(NetworksStarted());
    EXPECT_EQ(GamePromotion::mee->GameName_Txt->Text(), "Dune Tracks");
    ASSERT_NE(QfData::MenuAd_Image, nullptr);
    // Compares pointers: the panel must show the downloaded picture itself, not another one of the
    // same look.
    EXPECT_EQ(Master::GetChildByName(&Panel(), "Picture")->GetComponent<PictureWidget>()->GetSprite(),
              QfData::MenuAd_Image.get());

    run.Game().Tap(*Master::GetChildByName(&Panel(), button));
    run.Game().RunFor(0.5);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_EQ(run.Scene(), "FirstMenu");
    const bool opens = std::string(button) == "OpenButton";
    // Both buttons close the panel and lead to the title, but only OpenButton may open a link.
    ASSERT_EQ(LinkOpener::Opened().size(), opens ? 1u : 0u);
    if (opens) {
      EXPECT_EQ(LinkOpener::Opened().back(), run.GetWorld().GetSettings().Get("linkStorePage") + "com.example.tracks");
    }

    // A second promotion step in the same start shows nothing again.
    GamePromotion::mee->ShowMenuAd();
    run.Game().RunFor(0.5);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_EQ(run.Scene(), "FirstMenu");
  }
}

TEST(AppCheckerTest, InstalledAppsAreTheConfiguredList) {
  // The spaces around the first name must be trimmed after splitting at the comma. Matching is on
  // whole names, so the prefix "com.example" does not count as installed, nor does an empty name.
  ServiceRun run(SettingOverrides{{"installedPackages", " com.example.one ,com.example.two"}});
  run.Boot();
  ASSERT_NE(AppChecker::mee.Get(), nullptr);
  EXPECT_TRUE(AppChecker::mee->IsAppInstalled("com.example.one"));
  EXPECT_TRUE(AppChecker::mee->IsAppInstalled("com.example.two"));
  EXPECT_FALSE(AppChecker::mee->IsAppInstalled("com.example"));
  EXPECT_FALSE(AppChecker::mee->IsAppInstalled(""));
}

TEST(Toasts, BackToBackToastsShowTheirOwnTextsInOrderAboutTwoSecondsEach) {
  ServiceRun run;
  run.Boot();
  MyToast& toast = *MyToast::mee.Get();
  // The start has already shown toasts of its own, so the new entries are checked relative to this
  // count.
  const size_t before = toast.History().size();
  run.Game().RunFor(2.5);  // the login's toast is gone
  MyToast::MyShowToastMethod("first");
  MyToast::MyShowToastMethod("second");
  EXPECT_EQ(toast.toastString, "first");
  EXPECT_EQ(toast.toastLabel->Text(), "first");
  EXPECT_TRUE(toast.toastBox->ActiveSelf());
  // With about two seconds per toast, "first" still stands at 1.9 s, "second" has taken over at
  // 2.1 s, and at 4.2 s both are over and the box is hidden.
  run.Game().RunFor(1.9);
  EXPECT_EQ(toast.toastString, "first");
  run.Game().RunFor(0.2);
  EXPECT_EQ(toast.toastString, "second");
  run.Game().RunFor(2.1);
  EXPECT_EQ(toast.toastString, "");
  EXPECT_FALSE(toast.toastBox->ActiveSelf());
  ASSERT_EQ(toast.History().size(), before + 2);
  EXPECT_EQ(toast.History()[before], "first");
  EXPECT_EQ(toast.History()[before + 1], "second");
}

// A data folder the game cannot write to: the player is told, once, that this run is not saved.
TEST(Toasts, AnUnwritableDataFolderIsToldToThePlayer) {
  TempFolder temp;
  // A folder cannot be made beneath a regular file, so the data path fails whatever rights the
  // user running the test has.
  std::ofstream(temp.Path() / "file") << "x";
  LogCapture log;
  HeadlessGame game(1, {}, temp.Path() / "file" / "data");
  game.Start();
  game.RunFor(3);
  ASSERT_NE(MyToast::mee.Get(), nullptr);
  const auto& history = MyToast::mee->History();
  // Counts the matching toasts instead of looking at the first one, since other messages may be
  // shown too and the warning must not repeat.
  EXPECT_EQ(std::count_if(history.begin(), history.end(),
                          [](const std::string& text) { return text.find("cannot be saved") != std::string::npos; }),
            1)
      << (history.empty() ? "no toast" : history.front());
}

}  // namespace
}  // namespace lh::test
