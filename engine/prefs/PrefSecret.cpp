/*
 * Finds or makes the secret and computes tags with it through libsodium. ForFolder() tries the
 * environment variable, then the key file, then random bytes that it writes to disk. Each of these
 * ways ends in KeyState(), which must have run before Sign() or Fingerprint(), as both work on a
 * copy of the keyed state. Verify() signs the entry again and compares the two tags. The bytes and
 * the state are wiped on destruction and when moved from.
 */
#include "engine/prefs/PrefSecret.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SetAside.h"

namespace lh {
namespace {

static_assert(PrefSecret::kSize == crypto_auth_hmacsha256_KEYBYTES);
// crypto_auth_hmacsha256_final() is given no buffer size, so a smaller Tag would be overrun.
static_assert(PrefSecret::kTagSize == crypto_auth_hmacsha256_BYTES);

// Distinct leading texts keep an entry's message and the fingerprint's message apart.
// Each is hashed with its closing zero byte.
constexpr char kEntryDomain[] = "lanehold-pref-entry-v1";
constexpr char kFingerprintDomain[] = "lanehold-pref-fingerprint-v1";

// sodium_init() returns 1 when it has already run, so this can be called before each use.
void EnsureSodium() {
  [[maybe_unused]] const int ready = sodium_init();
  assert(ready >= 0 && "libsodium could not initialise");
}

void Update(crypto_auth_hmacsha256_state& state, std::string_view bytes) {
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()),
                                bytes.size());
}

// write() may take only part of the bytes: if it takes 20 of 32, the next round offers the last
// 12.
bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

PrefSecret PrefSecret::Random() {
  EnsureSodium();
  PrefSecret secret;
  randombytes_buf(secret.bytes_.data(), secret.bytes_.size());
  secret.KeyState();
  return secret;
}

std::optional<PrefSecret> PrefSecret::FromHex(std::string_view hex) {
  if (hex.size() != 2 * kSize) return std::nullopt;
  EnsureSodium();
  PrefSecret secret;
  std::size_t decoded = 0;
  const char* end = nullptr;
  // Because an end pointer is passed, sodium_hex2bin() stops at the first character that is not a
  // digit and can still return 0: 62 digits followed by "zz" give 31 bytes, which the other two
  // checks refuse.
  if (sodium_hex2bin(secret.bytes_.data(), secret.bytes_.size(), hex.data(), hex.size(), nullptr,
                     &decoded, &end) != 0 ||
      decoded != kSize || end != hex.data() + hex.size()) {
    return std::nullopt;
  }
  secret.KeyState();
  return secret;
}

PrefSecret PrefSecret::ForFolder(const std::filesystem::path& folder) {
  if (const char* text = std::getenv(kEnvironmentVariable); text && *text) {
    if (auto secret = FromHex(text)) return std::move(*secret);
    Log::Warning(std::string(kEnvironmentVariable) +
                 " is not 64 hexadecimal digits; the preferences key file is used instead");
  }

  const std::filesystem::path file = folder / kFileName;
  bool missing = false;
  if (auto secret = ReadFile(file, missing)) return std::move(*secret);

  PrefSecret secret = Random();
  // Something is there but gave no key, so it is moved away before WriteFile(), whose rename would
  // replace it. If it cannot be moved, nothing is written and it stays as it was.
  if (!missing) {
    const std::filesystem::path aside = SetAside(file, "unreadable");
    if (aside.empty()) {
      Log::Warning("the preferences key file " + file.string() +
                   " cannot be read or set aside; protected preferences last for this run only");
      return secret;
    }
    Log::Warning("the preferences key file " + file.string() + " cannot be read; it was set aside as " +
                 aside.string() + " and a new key was made");
  }
  if (!secret.WriteFile(file)) {
    Log::Warning("cannot write the preferences key file " + file.string() +
                 "; protected preferences last for this run only");
  }
  return secret;
}

// Sets `missing` only when open() finds no such file. A wrong size, a folder or a failed read
// leaves it as the caller set it, so ForFolder() can tell an absent key from an unusable one.
std::optional<PrefSecret> PrefSecret::ReadFile(const std::filesystem::path& file, bool& missing) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    return std::nullopt;
  }
  std::optional<PrefSecret> result;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(kSize)) {
    PrefSecret secret;
    std::size_t got = 0;
    while (got < kSize) {
      const ssize_t n = ::read(fd, secret.bytes_.data() + got, kSize - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == kSize) {
      // Takes away all access for group and others: mode 0644 has 044 under this mask and becomes
      // 0600.
      if ((info.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
      secret.KeyState();
      result = std::move(secret);
    }
  }
  ::close(fd);
  return result;
}

bool PrefSecret::WriteFile(const std::filesystem::path& file) const {
  // Written whole under another name, flushed, then renamed: a crash leaves either no key file or
  // a complete one.
  const std::filesystem::path temporary = file.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  // The mode given to open() counts only when the file is created, so a leftover temporary file
  // needs fchmod() to become 0600.
  const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, bytes_.data(), bytes_.size()) &&
                       ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new name is recorded in the folder, so the folder is flushed as well. A failure here does
  // not change the result, as the complete file is already in place.
  const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

void PrefSecret::KeyState() { crypto_auth_hmacsha256_init(&keyed_, bytes_.data(), bytes_.size()); }

PrefSecret::~PrefSecret() {
  sodium_memzero(bytes_.data(), bytes_.size());
  sodium_memzero(&keyed_, sizeof keyed_);
}

// The arrays are copied, so the source must be wiped or a second copy of the key would stay in
// memory. A moved-from secret must not sign.
PrefSecret::PrefSecret(PrefSecret&& other) noexcept : bytes_(other.bytes_), keyed_(other.keyed_) {
  sodium_memzero(other.bytes_.data(), other.bytes_.size());
  sodium_memzero(&other.keyed_, sizeof other.keyed_);
}

PrefSecret& PrefSecret::operator=(PrefSecret&& other) noexcept {
  // Without this test, moving a secret to itself would wipe it.
  if (this != &other) {
    bytes_ = other.bytes_;
    keyed_ = other.keyed_;
    sodium_memzero(other.bytes_.data(), other.bytes_.size());
    sodium_memzero(&other.keyed_, sizeof other.keyed_);
  }
  return *this;
}

PrefSecret::Tag PrefSecret::Sign(std::string_view key, const PrefValue& value) const {
  // The message: the entry domain, the key's length and bytes, the kind, then the number (as a
  // length field) or the text's length and bytes. Short ones are gathered and hashed in one call.
  crypto_auth_hmacsha256_state state = keyed_;
  // Holds 23 + 8 + 128 + 1 + 8 = 168 bytes, enough for an int under a key of up to 128 bytes.
  // Longer messages take more update calls but give the same tag.
  unsigned char head[sizeof kEntryDomain + 8 + 128 + 1 + 8];
  std::size_t used = 0;
  auto add = [&](const void* bytes, std::size_t size) {
    // What is gathered goes first, to keep the byte order: with a 200-byte key, the 31 bytes
    // before it are hashed, then the key directly.
    if (used + size > sizeof head) {
      crypto_auth_hmacsha256_update(&state, head, used);
      used = 0;
    }
    if (size > sizeof head) {
      crypto_auth_hmacsha256_update(&state, static_cast<const unsigned char*>(bytes), size);
      return;
    }
    std::memcpy(head + used, bytes, size);
    used += size;
  };
  auto addLength = [&](std::uint64_t length) {
    unsigned char bytes[8];
    // Lowest byte first whatever the machine, so stored tags do not depend on its byte order.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(length >> (8 * i));
    add(bytes, sizeof bytes);
  };
  add(kEntryDomain, sizeof kEntryDomain);
  addLength(key.size());
  add(key.data(), key.size());
  const unsigned char kind = static_cast<unsigned char>(KindOf(value));
  add(&kind, 1);
  if (const int* number = std::get_if<int>(&value)) {
    // The cast stops sign extension: -1 is hashed as four FF bytes and four zero bytes. Changing
    // this would invalidate the stored tags of negative numbers.
    addLength(static_cast<std::uint32_t>(*number));
  } else {
    const std::string& text = std::get<std::string>(value);
    addLength(text.size());
    add(text.data(), text.size());
  }
  crypto_auth_hmacsha256_update(&state, head, used);
  Tag tag;
  crypto_auth_hmacsha256_final(&state, tag.data());
  sodium_memzero(&state, sizeof state);
  return tag;
}

bool PrefSecret::Verify(std::string_view key, const PrefValue& value,
                        std::span<const unsigned char> tag) const {
  // crypto_verify_32() reads 32 bytes from both sides, so another length must be refused first.
  if (tag.size() != kTagSize) return false;
  const Tag expected = Sign(key, value);
  return crypto_verify_32(expected.data(), tag.data()) == 0;
}

PrefSecret::Tag PrefSecret::Fingerprint() const {
  crypto_auth_hmacsha256_state state = keyed_;
  Update(state, std::string_view(kFingerprintDomain, sizeof kFingerprintDomain));
  Tag tag;
  crypto_auth_hmacsha256_final(&state, tag.data());
  sodium_memzero(&state, sizeof state);
  return tag;
}

}  // namespace lh
