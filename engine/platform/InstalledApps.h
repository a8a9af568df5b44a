#pragma once
// Which other apps the device has. On a phone this asks the package manager; on the desktop the
// installed package ids are the build setting "installedPackages", separated by commas.

#include <string>

namespace lh {

class Settings;

class InstalledApps {
 public:
  /// True when `packageId` is one of the ids of "installedPackages" (spaces around ids ignored).
  static bool IsInstalled(const Settings& settings, const std::string& packageId);
};

}  // namespace lh
