/*
 * Keeps a random id in the plain preferences, checks its form each time it is read and replaces it
 * when the check fails.
 */
#include "services/cloud/DeviceId.h"

#include <array>

#include <sodium.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace lh {

bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string DeviceUniqueId(Preferences& prefs) {
  PrefStore& plain = prefs.Plain();
  if (plain.HasKey(kDeviceIdKey)) {
    std::string stored = plain.GetString(kDeviceIdKey);
    if (IsDeviceId(stored)) return stored;
    Log::Warning("the stored device id is malformed; a new one is made");
  }
  if (sodium_init() < 0) Log::Warning("the random source could not start");
  std::array<unsigned char, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Each byte gives two digits, high half first, so 16 bytes make the 32 characters IsDeviceId
  // demands; 0xA7 becomes "a7".
  for (const unsigned char b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  plain.SetString(kDeviceIdKey, id);
  // Saved at once, since an id lost with the process would give the next start a different
  // account.
  prefs.Save();
  return id;
}

}  // namespace lh
