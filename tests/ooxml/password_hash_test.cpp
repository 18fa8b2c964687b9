#include "platform/ooxml/password_hash.h"

#include <gtest/gtest.h>

using namespace ooxml;

namespace {

TEST(PasswordHash, LegacyKeyMatchesWordsPublishedValue) {
  // Word 2003 XML stores w:unprotectPassword="147A83AF" for "password".
  EXPECT_EQ(legacy_password_key(u"password"), 0x147A83AFu);
  EXPECT_EQ(legacy_key_text(0x147A83AFu), u"AF837A14");
  EXPECT_EQ(legacy_password_key(u""), 0u);
  // Only the first 15 characters count.
  EXPECT_EQ(legacy_password_key(u"abcdefghijklmnopq"), legacy_password_key(u"abcdefghijklmno"));
}

TEST(PasswordHash, MatchesADocumentProtectedByWord) {
  // A Word 2019 document protected with the password "johnjohn".
  const std::string salt = base64_decode("pH1TDVHSfGBxkd3Q88UNhQ==");
  const PasswordHash h = hash_password(u"johnjohn", salt);
  EXPECT_EQ(h.hash_base64,
            "pVjR9ktO9vlxijXcMPlH+4PLwD4Xwy1aqbNQOFmWaSpvBjipNh//T8S3nBhq6HRoRVfWL6s/+NdUCPTxUr0vZw==");
  EXPECT_EQ(h.salt_base64, "pH1TDVHSfGBxkd3Q88UNhQ==");
  EXPECT_EQ(h.spin_count, 100000);
}

TEST(PasswordHash, NewHashesUseAFreshSalt) {
  const PasswordHash a = hash_password(u"abcdef", 10), b = hash_password(u"abcdef", 10);
  EXPECT_NE(a.salt_base64, b.salt_base64);
  EXPECT_EQ(base64_decode(a.salt_base64).size(), 16u);
  EXPECT_EQ(hash_password(u"abcdef", base64_decode(a.salt_base64), 10).hash_base64, a.hash_base64);
}

TEST(PasswordHash, Base64RoundTripAndMalformedInput) {
  for (std::string s : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                        std::string("\0\xff\x10", 3)})
    EXPECT_EQ(base64_decode(base64_encode(s)), s);
  EXPECT_EQ(base64_decode("abc"), "");
  EXPECT_EQ(base64_decode("@@@@"), "");
  EXPECT_EQ(digest_for_sid(14), "SHA512");
  EXPECT_EQ(digest_for_sid(99), "");
  EXPECT_EQ(digest_for_name("SHA-256"), "SHA256");
}

}  // namespace
