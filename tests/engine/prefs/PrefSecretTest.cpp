// The tags of protected preferences are stored in every player's file: the same secret must sign the
// same entry with the same bytes in every build, or a player's progress reads as tampered after an
// update. The expected tags are HMAC-SHA256 over the message layout the store has always used,
// worked out apart from the game.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/prefs/PrefSecret.h"

namespace lh {
namespace {

constexpr const char* kSecretHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

std::string Hex(const PrefSecret::Tag& tag) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : tag) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

struct SignedEntry {
  const char* name;
  std::string key;
  PrefValue value;
  const char* tag;
};

class PrefSecretTagTest : public ::testing::TestWithParam<SignedEntry> {};

TEST_P(PrefSecretTagTest, SignsAsEveryEarlierBuildDid) {
  const PrefSecret secret = *PrefSecret::FromHex(kSecretHex);
  const SignedEntry& entry = GetParam();
  EXPECT_EQ(Hex(secret.Sign(entry.key, entry.value)), entry.tag);
  // The secret handed on (moved into another, or over another) signs alike.
  PrefSecret handed = *PrefSecret::FromHex(kSecretHex);
  PrefSecret target = PrefSecret::Random();
  target = std::move(handed);
  EXPECT_EQ(Hex(target.Sign(entry.key, entry.value)), entry.tag);
  const PrefSecret built(std::move(target));
  EXPECT_EQ(Hex(built.Sign(entry.key, entry.value)), entry.tag);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PrefSecretTagTest,
    ::testing::Values(
        SignedEntry{"Number", "Gem", 42, "e5936e8435bc9bb64b339925ceeef421cd1e9eb7b458d4371ec5f7509208d670"},
        SignedEntry{"NegativeNumber", "Gem", -1, "4b250c1b116c41af6371175c0c40a616498c647e7b69464873ab6cea43ec09f2"},
        SignedEntry{"LargestNumber", "lastLevel", 2147483647,
                    "9b6f5d10335bf955f50994c23018d905336d925886ad7e86612efc2a2a2bd315"},
        SignedEntry{"Text", "name", std::string("Ada"), "b0d3d425bafdd1f30bbf06330b0a102f497977ca4a6fe318e663f4a73c8df724"},
        SignedEntry{"EmptyText", "empty", std::string(), "87e7dfd3d1885745f14a7898228dde13e8b96de2e9ff515775ecd258fa653973"},
        SignedEntry{"LongKey", std::string(200, 'k'), 7, "a1b6cfd7f19c01ed7e1bd0cfb86a7237e82e5bb6156f4a9263c9a550b03c4f87"},
        SignedEntry{"LongText", "quest", std::string(300, 'x'),
                    "d2229086f53daedff247113003202c6e21c918ef7745fc1b00ab811256265810"}),
    [](const ::testing::TestParamInfo<SignedEntry>& info) { return std::string(info.param.name); });

TEST(PrefSecretTest, FingerprintAndChecksFollowTheSecret) {
  const PrefSecret secret = *PrefSecret::FromHex(kSecretHex);
  EXPECT_EQ(Hex(secret.Fingerprint()), "ba642c6e3a0a6d2a5fb34e17275fe13b7a96ea0dabb3a150d9795b5c367a08a9");
  const PrefSecret::Tag tag = secret.Sign("Gem", 42);
  EXPECT_TRUE(secret.Verify("Gem", 42, tag));
  EXPECT_FALSE(secret.Verify("Gem", 43, tag));
  EXPECT_FALSE(secret.Verify("Star", 42, tag));
  EXPECT_FALSE(PrefSecret::Random().Verify("Gem", 42, tag));
}

}  // namespace
}  // namespace lh
