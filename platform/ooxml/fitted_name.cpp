#include "platform/ooxml/fitted_name.h"

#include <cstdint>

namespace ooxml {
namespace {

// FNV-1a: stable across builds and machines, unlike std::hash.
std::uint64_t stable_hash(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

bool continues_a_character(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string fitted_name(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  static constexpr char hex[] = "0123456789abcdef";
  std::string tail = "~";
  for (int shift = 60; shift >= 0; shift -= 4) tail.push_back(hex[(stable_hash(name) >> shift) & 15]);
  if (room <= tail.size()) return tail.substr(tail.size() - room);
  std::size_t keep = room - tail.size();
  while (keep > 0 && continues_a_character(static_cast<unsigned char>(name[keep]))) --keep;
  return std::string(name.substr(0, keep)) + tail;
}

}  // namespace ooxml
