#pragma once
// The per-install secret that signs protected preferences (HMAC-SHA256).
//
// It is 32 random bytes made at first start and kept in "prefs.key" beside the database, readable by
// the player's account only (mode 0600); it is never stored in the preferences themselves and never
// logged. LANEHOLD_PREFS_KEY (64 hexadecimal digits) overrides the file, for tests and for
// installs that keep their key elsewhere.

#include <sodium/crypto_auth_hmacsha256.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/prefs/PrefValue.h"

namespace lh {

class PrefSecret {
 public:
  static constexpr std::size_t kSize = 32;     ///< bytes of the secret
  static constexpr std::size_t kTagSize = 32;  ///< bytes of a tag
  static constexpr std::string_view kFileName = "prefs.key";
  static constexpr const char* kEnvironmentVariable = "LANEHOLD_PREFS_KEY";
  using Tag = std::array<unsigned char, kTagSize>;

  /// The override from the environment when it is valid, else the key file in `folder`, made when
  /// missing. An unreadable key file is logged and set aside, and a new key made; when no key file
  /// can be written the key lasts for this run only.
  static PrefSecret ForFolder(const std::filesystem::path& folder);
  /// Exactly 64 hexadecimal digits, else empty.
  static std::optional<PrefSecret> FromHex(std::string_view hex);
  static PrefSecret Random();

  ~PrefSecret();
  PrefSecret(PrefSecret&& other) noexcept;
  PrefSecret& operator=(PrefSecret&& other) noexcept;
  PrefSecret(const PrefSecret&) = delete;
  PrefSecret& operator=(const PrefSecret&) = delete;

  /// The tag binds the key, the kind and the value together: none of them can change, and no
  /// row can be copied to another key, without the tag failing.
  Tag Sign(std::string_view key, const PrefValue& value) const;
  /// Constant-time check of a stored tag; a tag of the wrong length fails.
  bool Verify(std::string_view key, const PrefValue& value, std::span<const unsigned char> tag) const;
  /// A tag over no entry: tells whether stored tags were made with this secret at all.
  Tag Fingerprint() const;

 private:
  PrefSecret() = default;
  static std::optional<PrefSecret> ReadFile(const std::filesystem::path& file, bool& missing);
  bool WriteFile(const std::filesystem::path& file) const;
  /// Keys the HMAC state with `bytes_`, once: every tag then starts from a copy of it instead of
  /// hashing the key's two pads again (a save signs every changed value).
  void KeyState();

  std::array<unsigned char, kSize> bytes_{};
  crypto_auth_hmacsha256_state keyed_{};
};

}  // namespace lh
