/*
 * Answers whether an app counts as installed by comparing its id with each whole entry of a
 * comma-separated setting, so "com.a" does not match "com.ab".
 */
#include "engine/platform/InstalledApps.h"

#include <string_view>

#include "engine/core/Settings.h"

namespace lh {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
}  // namespace

bool InstalledApps::IsInstalled(const Settings& settings, const std::string& packageId) {
  // An empty id would otherwise match an empty entry, as in "a,,b".
  if (packageId.empty()) return false;
  const std::string list = settings.Get("installedPackages");
  std::string_view rest = list;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    if (Trim(rest.substr(0, comma)) == packageId) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace lh
