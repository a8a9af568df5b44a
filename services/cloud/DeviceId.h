#pragma once
// The device's unique id: 32 random hexadecimal characters made at the first start and kept in the
// plain preferences store, so the same install always signs in to the same backend account.

#include <string>

namespace lh {

class Preferences;

/// Preferences key of the id.
inline constexpr const char* kDeviceIdKey = "deviceUniqueId";

/// The stored id, or a new one (stored and saved) when there is none or the stored one is malformed.
std::string DeviceUniqueId(Preferences& prefs);
/// 32 lower-case hexadecimal characters.
bool IsDeviceId(const std::string& text);

}  // namespace lh
