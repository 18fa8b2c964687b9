#pragma once
// Word's document-protection password hash.
//
// Word 2010 and later store a protection password as a salted, spun hash
// over the 32-bit key of the legacy (Word 97) password algorithm, written
// as eight upper-case hex digits in UTF-16LE. Newer writers store a salted,
// spun hash over the password itself. Both are verified here; new hashes are
// always made the Word 2010 way so that every Word version can unprotect.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace ooxml {

inline constexpr int default_spin_count = 100000;

// The Word 97 password key (ECMA-376 Part 4, documentProtection): the
// password is cut to 15 characters and reduced to single bytes.
std::uint32_t legacy_password_key(text::TextView password);
// That key as Word hashes it: 8 upper-case hex digits of its bytes in
// little-endian order (key 0x147A83AF gives "AF837A14").
text::Text legacy_key_text(std::uint32_t key);

// One hashed password, attribute values ready for the XML.
struct PasswordHash {
  std::string hash_base64;
  std::string salt_base64;
  int spin_count = default_spin_count;
};

// hash(salt + input UTF-16LE), then spin_count rounds of
// hash(previous + round number as 4 bytes little-endian). `digest` is an
// OpenSSL digest name ("SHA512", "SHA1", ...). Returns the raw digest.
std::string spun_hash(std::string_view digest, std::string_view salt, text::TextView input,
                      int spin_count);

// A new Word 2010 style hash with a random 16-byte salt (SHA-512).
PasswordHash hash_password(text::TextView password, int spin_count = default_spin_count);
// The same with a given salt (raw bytes), for reproducible tests.
PasswordHash hash_password(text::TextView password, std::string_view salt,
                           int spin_count = default_spin_count);

// The digest named by a w:cryptAlgorithmSid value (4, 12, 13, 14) or by a
// w:algorithmName value ("SHA-512"); empty when unknown.
std::string digest_for_sid(int sid);
std::string digest_for_name(std::string_view algorithm_name);

std::string base64_encode(std::string_view bytes);
// Empty result for malformed input.
std::string base64_decode(std::string_view text);

}  // namespace ooxml
