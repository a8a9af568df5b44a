#pragma once
// Asks whether another app is installed (the installed-package list is a build setting on the
// desktop) and shows the gift offers for installing the maker's other game.

#include <string>
#include <vector>

#include "core/GameRegistry.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lh {

/// The game the gift offer names, as the title data may change it.
struct GiftGame {
  std::string GiftGamePackage = "com.quillfen.sandrally3";
  std::string GiftGameName = "Sand Rally 3";
};

class AppChecker : public Component {
 public:
  static constexpr RegistrySlot<AppChecker, &GameRegistry::AppCheckerSlot> mee{};
  static constexpr RegistryPartValue<GiftGame, std::string, &GiftGame::GiftGamePackage> GiftGamePackage{};
  static constexpr RegistryPartValue<GiftGame, std::string, &GiftGame::GiftGameName> GiftGameName{};

  /// The last offer text received.
  std::string aa;
  /// Its "_"-separated fields: package id, gem count, display name.
  std::vector<std::string> bb;

  static void Describe(ClassInfo<AppChecker>& c);

  void Awake() override;

  /// True when the platform knows an app with this package id.
  bool IsAppInstalled(const std::string& bundleID);
  /// The start-up gift popup; the argument has no effect.
  void ClaimGift(bool isClaim);
  /// An install offer "package_gems_name" from a notification: 0.5 game seconds later, the offer
  /// popup unless the package is installed. An offer received meanwhile replaces it.
  void crossCheckExternal(const std::string& value);

 private:
  /// The check of the offer received last (`bb`); `gems` has no effect.
  void CheckOffer(int gems);
};

}  // namespace lh
