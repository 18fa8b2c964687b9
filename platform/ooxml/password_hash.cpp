#include "platform/ooxml/password_hash.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace ooxml {
namespace {

constexpr std::array<std::uint16_t, 15> initial_code = {
    0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
    0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};

constexpr std::uint16_t encryption_matrix[15][7] = {
    {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09},
    {0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF},
    {0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0},
    {0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40},
    {0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5},
    {0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A},
    {0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9},
    {0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0},
    {0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC},
    {0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10},
    {0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168},
    {0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C},
    {0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD},
    {0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC},
    {0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4}};

std::uint16_t rotate_low_word(std::uint16_t w) {
  return static_cast<std::uint16_t>(((w >> 14) & 0x0001) | ((w << 1) & 0x7FFF));
}

std::string utf16le(text::TextView s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

struct DigestContext {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~DigestContext() { EVP_MD_CTX_free(ctx); }
};

}  // namespace

std::uint32_t legacy_password_key(text::TextView password) {
  const std::size_t n = std::min<std::size_t>(password.size(), 15);
  if (n == 0) return 0;
  unsigned char bytes[15];
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = password[i];
    bytes[i] = (c & 0xFF) != 0 ? static_cast<unsigned char>(c & 0xFF)
                               : static_cast<unsigned char>(c >> 8);
  }
  std::uint16_t high = initial_code[n - 1];
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t row = 15 - n + i;
    for (int bit = 0; bit < 7; ++bit)
      if (bytes[i] & (1u << bit)) high ^= encryption_matrix[row][bit];
  }
  std::uint16_t low = 0;
  for (std::size_t i = n; i-- > 0;) low = rotate_low_word(low) ^ bytes[i];
  low = rotate_low_word(low) ^ static_cast<std::uint16_t>(n) ^ 0xCE4B;
  return (static_cast<std::uint32_t>(high) << 16) | low;
}

text::Text legacy_key_text(std::uint32_t key) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  text::Text out;
  for (int byte = 0; byte < 4; ++byte) {
    const unsigned v = (key >> (8 * byte)) & 0xFF;
    out.push_back(digits[v >> 4]);
    out.push_back(digits[v & 0x0F]);
  }
  return out;
}

std::string spun_hash(std::string_view digest, std::string_view salt, text::TextView input,
                      int spin_count) {
  // Fetched once: an implicit fetch on every round of 100,000 costs far more
  // than the hashing itself.
  EVP_MD* md = EVP_MD_fetch(nullptr, std::string(digest).c_str(), nullptr);
  if (!md) throw std::invalid_argument("unknown digest " + std::string(digest));
  struct Release {
    EVP_MD* md;
    ~Release() { EVP_MD_free(md); }
  } release{md};
  DigestContext dc;
  unsigned char buf[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  const std::string data = std::string(salt) + utf16le(input);
  EVP_DigestInit_ex(dc.ctx, md, nullptr);
  EVP_DigestUpdate(dc.ctx, data.data(), data.size());
  EVP_DigestFinal_ex(dc.ctx, buf, &len);
  for (int i = 0; i < spin_count; ++i) {
    const unsigned char round[4] = {
        static_cast<unsigned char>(i & 0xFF), static_cast<unsigned char>((i >> 8) & 0xFF),
        static_cast<unsigned char>((i >> 16) & 0xFF), static_cast<unsigned char>((i >> 24) & 0xFF)};
    EVP_DigestInit_ex(dc.ctx, nullptr, nullptr);  // same digest again
    EVP_DigestUpdate(dc.ctx, buf, len);
    EVP_DigestUpdate(dc.ctx, round, 4);
    EVP_DigestFinal_ex(dc.ctx, buf, &len);
  }
  return std::string(reinterpret_cast<const char*>(buf), len);
}

PasswordHash hash_password(text::TextView password, std::string_view salt, int spin_count) {
  const text::Text key = legacy_key_text(legacy_password_key(password));
  return PasswordHash{base64_encode(spun_hash("SHA512", salt, key, spin_count)),
                      base64_encode(salt), spin_count};
}

PasswordHash hash_password(text::TextView password, int spin_count) {
  unsigned char salt[16];
  if (RAND_bytes(salt, sizeof salt) != 1) throw std::runtime_error("no random bytes for a salt");
  return hash_password(password, std::string_view(reinterpret_cast<const char*>(salt), 16),
                       spin_count);
}

std::string digest_for_sid(int sid) {
  switch (sid) {
    case 3: return "MD5";
    case 4: return "SHA1";
    case 12: return "SHA256";
    case 13: return "SHA384";
    case 14: return "SHA512";
    default: return {};
  }
}

std::string digest_for_name(std::string_view name) {
  if (name == "SHA-1") return "SHA1";
  if (name == "SHA-256") return "SHA256";
  if (name == "SHA-384") return "SHA384";
  if (name == "SHA-512") return "SHA512";
  if (name == "MD5") return "MD5";
  return {};
}

std::string base64_encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string base64_decode(std::string_view in) {
  std::string clean;
  for (char c : in)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean.push_back(c);
  if (clean.empty() || clean.size() % 4 != 0) return {};
  std::string out(3 * clean.size() / 4, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (n < 0) return {};
  std::size_t len = static_cast<std::size_t>(n);
  // EVP_DecodeBlock counts the padding as data.
  if (clean.size() >= 1 && clean.back() == '=') --len;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') --len;
  out.resize(len);
  return out;
}

}  // namespace ooxml
