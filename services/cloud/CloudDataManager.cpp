/*
 * Signs the device in to a backend and carries the start-up on to the promotion step after success
 * or failure. Awake settles the address and makes the HTTP client; callCloudLogin posts the login,
 * a good answer leads to the title data request, and the values received go into QfData. From
 * there either the picture loader is started or the promotion step is called directly. The account
 * values belong to the class and not to one component, so they outlive it and Awake has to clear
 * them.
 */
#include "services/cloud/CloudDataManager.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/core/Tr.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PreferencesSystem.h"
#include "services/ads/QfData.h"
#include "services/backend/EmbeddedBackend.h"
#include "services/cloud/BackendAnswer.h"
#include "services/cloud/DeviceId.h"
#include "services/cloud/LoadImageData.h"
#include "services/cloud/TitleData.h"
#include "services/promotion/GamePromotion.h"
#include "core/MyToast.h"

namespace lh {


namespace {

std::string TrimSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

}  // namespace

CloudDataManager::CloudDataManager() = default;
// Defined here, where EmbeddedBackend and HttpClient are complete types, because the unique_ptr
// members need that to destroy them.
CloudDataManager::~CloudDataManager() = default;

void CloudDataManager::Describe(ClassInfo<CloudDataManager>& c) {
  c.Field("mCloudTitleId", &CloudDataManager::mCloudTitleId);
  c.Field("backendAddress", &CloudDataManager::backendAddress);
  c.Field("timeoutSeconds", &CloudDataManager::timeoutSeconds);
}

void CloudDataManager::Awake() {
  // A run starts signed out: the account of an earlier game in this process is not this one's.
  ResetAccount();
  // A value set on the component wins; the build setting fills in for an empty one.
  if (mCloudTitleId.empty()) mCloudTitleId = GetWorld().GetSettings().Get("cloudTitleId");
  if (backendAddress.empty()) backendAddress = GetWorld().GetSettings().Get("backendAddress");
  // This test has to come before "off" is cleared: an address emptied first would look like a
  // missing setting and start the local backend. Afterwards an empty address means there is
  // nothing to sign in to.
  if (backendAddress.empty() || backendAddress == kLocalBackend) StartLocalBackend();
  if (backendAddress == kNoBackend) backendAddress.clear();
  http_ = std::make_unique<HttpClient>(GetWorld().MainThread());
}

void CloudDataManager::OnDestroy() {
  // Requests still out end before the backend they talk to goes.
  http_.reset();
  localBackend_.reset();
}

void CloudDataManager::StartLocalBackend() {
  // Cleared first, so that an exception from the constructor leaves an empty address and not the
  // word "local", which would be used as a host.
  backendAddress.clear();
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  assert(prefs && "the preferences run in every game");
  try {
    localBackend_ = std::make_unique<EmbeddedBackend>(TitleId(), prefs->Prefs().Folder() / "Backend");
    backendAddress = localBackend_->Address();
  } catch (const std::exception& e) {
    localBackendFailure_ = e.what();
  }
}

void CloudDataManager::ResetAccount() {
  CloudUserID.clear();
  IsNetAvailable = false;
}

// The result is a reference, so the case without a local backend needs an empty string that
// outlives the call.
const std::string& CloudDataManager::LocalBackendFailure() const {
  static const std::string none;
  return localBackend_ ? localBackend_->Failure() : none;
}

std::string CloudDataManager::BackendAddress() const { return TrimSlash(backendAddress); }

std::string CloudDataManager::TitleId() const { return mCloudTitleId; }

// May write to the preferences: DeviceUniqueId makes and saves an id when no valid one is stored.
std::string CloudDataManager::CustomId() {
  auto* prefs = GetWorld().GetSystem<PreferencesSystem>();
  assert(prefs && "the preferences run in every game");
  return kCustomIdPrefix + DeviceUniqueId(prefs->Prefs());
}

// Needs Awake to have run; without the HTTP client it returns with no report. The two checks cover
// different failures: the first an empty address, from "off" or from a local backend that could
// not be constructed, the second a local backend that gave an address but has failed since.
void CloudDataManager::callCloudLogin() {
  if (!http_) return;
  if (BackendAddress().empty()) {
    OnLoginFailure(localBackendFailure_.empty() ? "no backend address is set" : localBackendFailure_);
    return;
  }
  if (!LocalBackendFailure().empty()) {
    OnLoginFailure(LocalBackendFailure());
    return;
  }
  const nlohmann::json body = {{"titleId", TitleId()}, {"customId", CustomId()}, {"createAccount", true}};
  // The callback holds a bare pointer to this component, which is why OnDestroy drops the client
  // while the component still exists.
  http_->PostJson(BackendAddress() + "/v1/login", body,
                  [this](const HttpResponse& response) { OnLoginResponse(response); }, timeoutSeconds);
}

void CloudDataManager::OnLoginResponse(const HttpResponse& response) {
  // The game's own backend, started after the first frame, may have failed with the request
  // waiting for it: its reason, not the refused connection's, is the one to give.
  if (!LocalBackendFailure().empty()) {
    OnLoginFailure(LocalBackendFailure());
    return;
  }
  if (!response.Ok()) {
    OnLoginFailure(ReportFailedAnswer(response));
    return;
  }
  // A good HTTP status alone does not sign in: a body without a usable id counts as a failed
  // login.
  const auto id = ReadLoginPlayerId(response.body);
  if (!id) {
    OnLoginFailure("the backend's login answer has no player id");
    return;
  }
  OnLoginSuccess(*id);
}

void CloudDataManager::OnLoginSuccess(const std::string& playerId) {
  Log::Info("Congratulations, you made your first successful API call! " + playerId);
  // Both account values are set before the next request: its body carries CloudUserID, and
  // LoadImageData tests IsNetAvailable before it moves the promotion on.
  IsNetAvailable = true;
  CloudUserID = playerId;
  ClientGetTitleData();
}

void CloudDataManager::OnLoginFailure(const std::string& errorReport) {
  MyToast::MyShowToastMethod(Tr("toast.error", {errorReport}));
  Log::Warning("backend login failed: " + errorReport);
  // The start scene may have moved on by its own timing before a slow failure arrived (the
  // promotion step has run then); a player already past it stays where they are.
  GamePromotion* promotion = GamePromotion::mee.Get();
  // Read before the ShowMenuAd call below, because that call is the promotion step itself; asked
  // afterwards, HasRun could be true for a player still on the start scene, who would then be left
  // there.
  const bool movedOn = promotion && promotion->HasRun();
  if (promotion) promotion->ShowMenuAd();
  if (!movedOn) GetWorld().Scenes().LoadScene(1);
}

void CloudDataManager::ClientGetTitleData() {
  if (!http_) return;
  const nlohmann::json body = {{"titleId", TitleId()}, {"playerId", CloudUserID}};
  http_->PostJson(BackendAddress() + "/v1/title-data", body,
                  [this](const HttpResponse& response) { OnTitleDataResponse(response); }, timeoutSeconds);
}

void CloudDataManager::OnTitleDataResponse(const HttpResponse& response) {
  // Without a picture to wait for, the start-up goes straight on to the promotion step; it runs
  // once per start, so a later call changes nothing.
  auto goOn = [] {
    if (GamePromotion* promotion = GamePromotion::mee.Get()) promotion->ShowMenuAd();
  };
  if (!response.Ok()) {
    Log::Warning("Got error getting titleData:" + ReportFailedAnswer(response));
    goOn();
    return;
  }
  const TitleDataRead read = ReadTitleData(response.body);
  // A refused answer leaves the QfData settings as they were, whereas skipped entries still let
  // the others apply.
  if (!read.ok) {
    Log::Warning("Got error getting titleData:" + read.error);
    goOn();
    return;
  }
  for (const std::string& skipped : read.skipped) Log::Warning("title data entry skipped: " + skipped);
  if (!ApplyTitleData(read.data)) {
    goOn();
    return;
  }
  // goOn is not called on this path: LoadImageData calls ShowMenuAd when the download ends, and
  // calling it here would run the promotion before its picture is there.
  if (LoadImageData* loader = LoadImageData::mee.Get()) {
    loader->LoadImageNow(QfData::MenuAdImage, "MenuAdImage");
  } else {
    Log::Warning("no picture loader runs; the promotion goes on without its picture");
    goOn();
  }
}

bool CloudDataManager::ApplyTitleData(const std::map<std::string, std::string>& titleData) {
  // Gives a pointer into titleData, or null for an absent key. Absent keys leave their QfData
  // values unchanged.
  auto find = [&](const char* key) -> const std::string* {
    const auto it = titleData.find(key);
    return it == titleData.end() ? nullptr : &it->second;
  };
  auto skip = [](const char* key, const std::string& value, const char* reason) {
    Log::Warning(std::string("title data \"") + key + "\" skipped: " + reason + " (\"" + value + "\")");
  };
  // The field is assigned through a const reference, so it must be a handle whose assignment works
  // on a const object; a plain float would not compile.
  auto readFloat = [&](const char* key, const auto& field) {
    const std::string* value = find(key);
    if (!value) return;
    if (const auto number = ParseRemoteFloat(*value)) {
      field = *number;
    } else {
      skip(key, *value, "not a decimal number");
    }
  };

  if (const std::string* value = find("needMenuAd")) QfData::NeedMenuAd = *value;
  if (const std::string* value = find("showexternalad2")) QfData::MenuAd2Url = *value;
  readFloat("adddelay", QfData::AddDelay);
  readFloat("AddDelay_lf", QfData::AddDelay_lf);
  readFloat("AddDelay_ls", QfData::AddDelay_ls);
  // "yes_3" sets NeedRate to "yes" and RateAtNum to 3. Both parts are checked before either is
  // written, so "yes_x" changes neither. Fields after the second are ignored.
  if (const std::string* value = find("NeedRate")) {
    const auto fields = SplitFields(*value);
    const auto count = fields.size() >= 2 ? ParseRemoteInt(fields[1]) : std::nullopt;
    if (fields.size() < 2) {
      skip("NeedRate", *value, "needs a flag and a count joined by \"_\"");
    } else if (!count) {
      skip("NeedRate", *value, "the count is not a whole number");
    } else {
      QfData::NeedRate = fields[0];
      QfData::RateAtNum = *count;
    }
  }
  bool downloadPicture = false;
  // "yes_pkg_Name" gives the flag, the package id and the name. All three are stored whatever the
  // flag says, but the picture is requested just when the flag is exactly "yes" and
  // "externalimage" is present.
  if (const std::string* value = find("showexternalad")) {
    const auto fields = SplitFields(*value);
    if (fields.size() < 3) {
      skip("showexternalad", *value, "needs a flag, a package id and a name joined by \"_\"");
    } else {
      QfData::needExternalAd = fields[0];
      QfData::MenuAdUrl = fields[1];
      QfData::MenuAdName = fields[2];
      if (QfData::needExternalAd == "yes") {
        if (const std::string* image = find("externalimage")) {
          QfData::MenuAdImage = *image;
          downloadPicture = true;
        } else {
          Log::Warning("title data asks for a promotion picture but has no \"externalimage\"");
        }
      }
    }
  }
  Log::Info(QfData::MenuAdUrl + " got data: " + QfData::needExternalAd + " :: " + QfData::MenuAdUrl);
  return downloadPicture;
}

}  // namespace lh
