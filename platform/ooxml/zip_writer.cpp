#include "platform/ooxml/zip_writer.h"

#include <sys/uio.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace ooxml {
namespace {

constexpr std::uint32_t local_signature = 0x04034b50;
constexpr std::uint32_t central_signature = 0x02014b50;
constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t zip64_locator_signature = 0x07064b50;
constexpr std::uint32_t descriptor_signature = 0x08074b50;

std::uint32_t u32(std::string_view s, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(std::string_view s, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void set32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Raw deflate as zip stores it. The fastest level: a changed part is
// written on every save, and the parts are XML that compresses well anyway.
std::string deflate_raw(std::string_view in) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflate");
  std::string out(deflateBound(&z, in.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}


int write_pieces(int fd, std::vector<iovec>& iov) {
  std::size_t i = 0;
  while (i < iov.size()) {
    const int n = static_cast<int>(std::min<std::size_t>(iov.size() - i, IOV_MAX));
    ssize_t done = ::writev(fd, &iov[i], n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    while (done > 0 && i < iov.size()) {
      if (static_cast<std::size_t>(done) >= iov[i].iov_len) {
        done -= static_cast<ssize_t>(iov[i].iov_len);
        ++i;
      } else {
        iov[i].iov_base = static_cast<char*>(iov[i].iov_base) + done;
        iov[i].iov_len -= static_cast<std::size_t>(done);
        done = 0;
      }
    }
    while (i < iov.size() && iov[i].iov_len == 0) ++i;
  }
  return 0;
}

}  // namespace

std::optional<std::vector<StoredEntry>> read_stored_entries(std::string_view a) {
  if (a.size() < 22) return std::nullopt;
  // The end record: the last signature within the comment's reach.
  std::size_t end = std::string_view::npos;
  const std::size_t lowest = a.size() > 22 + 65535 ? a.size() - 22 - 65535 : 0;
  for (std::size_t at = a.size() - 22 + 1; at-- > lowest;)
    if (u32(a, at) == end_signature) { end = at; break; }
  if (end == std::string_view::npos) return std::nullopt;
  if (end >= 20 && u32(a, end - 20) == zip64_locator_signature) return std::nullopt;
  const std::uint16_t count = u16(a, end + 10);
  const std::uint32_t cd_size = u32(a, end + 12), cd_offset = u32(a, end + 16);
  if (u16(a, end + 4) != 0 || u16(a, end + 6) != 0 || u16(a, end + 8) != count ||
      count == 0xFFFF || cd_offset == 0xFFFFFFFF || std::uint64_t(cd_offset) + cd_size > end)
    return std::nullopt;

  std::vector<StoredEntry> entries;
  std::size_t at = cd_offset;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (at + 46 > end || u32(a, at) != central_signature) return std::nullopt;
    const std::uint16_t flags = u16(a, at + 8);
    const std::uint32_t csize = u32(a, at + 20), usize = u32(a, at + 24);
    const std::size_t n = u16(a, at + 28), m = u16(a, at + 30), k = u16(a, at + 32);
    const std::uint32_t offset = u32(a, at + 42);
    if ((flags & 0x0001) || csize == 0xFFFFFFFF || usize == 0xFFFFFFFF || offset == 0xFFFFFFFF ||
        u16(a, at + 34) != 0 || at + 46 + n + m + k > end)
      return std::nullopt;
    StoredEntry e;
    e.name.assign(a.substr(at + 46, n));
    e.central_record.assign(a.substr(at, 46 + n + m + k));
    e.offset = offset;
    // The local header's own name and extra lengths decide where data starts.
    if (std::uint64_t(offset) + 30 > a.size() || u32(a, offset) != local_signature) return std::nullopt;
    // In 64 bits: a stated size near 4 GB must not wrap the sum around.
    std::uint64_t data_end = std::uint64_t(offset) + 30 + u16(a, offset + 26) + u16(a, offset + 28) + csize;
    if (data_end > a.size()) return std::nullopt;
    if (flags & 0x0008) {  // a data descriptor follows, with or without signature
      if (data_end + 12 > a.size()) return std::nullopt;
      data_end += (data_end + 16 <= a.size() && u32(a, data_end) == descriptor_signature) ? 16 : 12;
    }
    e.length = data_end - offset;
    entries.push_back(std::move(e));
    at += 46 + n + m + k;
  }
  return entries;
}

int write_zip(int fd, std::string_view original, const std::vector<OutputEntry>& entries) {
  // Headers of new entries and the central directory are built first so the
  // iovecs can point into strings that no longer move.
  struct Fresh {
    std::string header, data;
    std::uint32_t crc = 0;
    std::uint16_t time = 0, date = 0;
  };
  std::vector<Fresh> fresh(entries.size());
  std::vector<std::uint64_t> offsets(entries.size());
  std::uint64_t pos = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const OutputEntry& e = entries[i];
    offsets[i] = pos;
    if (e.stored) {
      pos += e.stored->length;
      continue;
    }
    Fresh& f = fresh[i];
    f.data = deflate_raw(e.content);
    f.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.content.data()), static_cast<uInt>(e.content.size())));
    f.time = fixed_dos_time;
    f.date = fixed_dos_date;
    put32(f.header, local_signature);
    put16(f.header, 20);         // version needed: deflate
    put16(f.header, 0x0800);     // UTF-8 name
    put16(f.header, 8);          // deflate
    put16(f.header, f.time);
    put16(f.header, f.date);
    put32(f.header, f.crc);
    put32(f.header, static_cast<std::uint32_t>(f.data.size()));
    put32(f.header, static_cast<std::uint32_t>(e.content.size()));
    put16(f.header, static_cast<std::uint32_t>(e.name.size()));
    put16(f.header, 0);
    f.header += e.name;
    pos += f.header.size() + f.data.size();
  }
  if (pos >= 0xFFFFFFFFull || entries.size() >= 0xFFFF) return EFBIG;

  std::string directory;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const OutputEntry& e = entries[i];
    if (e.stored) {
      std::string record = e.stored->central_record;
      set32(record, 42, static_cast<std::uint32_t>(offsets[i]));
      directory += record;
      continue;
    }
    const Fresh& f = fresh[i];
    put32(directory, central_signature);
    put16(directory, 0x031E);  // made by: Unix, version 3.0
    put16(directory, 20);
    put16(directory, 0x0800);
    put16(directory, 8);
    put16(directory, f.time);
    put16(directory, f.date);
    put32(directory, f.crc);
    put32(directory, static_cast<std::uint32_t>(f.data.size()));
    put32(directory, static_cast<std::uint32_t>(e.content.size()));
    put16(directory, static_cast<std::uint32_t>(e.name.size()));
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put32(directory, 0100644u << 16);  // a regular file, rw-r--r--
    put32(directory, static_cast<std::uint32_t>(offsets[i]));
    directory += e.name;
  }
  put32(directory, end_signature);
  put16(directory, 0);
  put16(directory, 0);
  put16(directory, static_cast<std::uint32_t>(entries.size()));
  put16(directory, static_cast<std::uint32_t>(entries.size()));
  put32(directory, 0);  // the directory's size, set below
  put32(directory, static_cast<std::uint32_t>(pos));
  put16(directory, 0);
  // The size of the central directory, without the 22-byte end record.
  set32(directory, directory.size() - 10, static_cast<std::uint32_t>(directory.size() - 22));

  std::vector<iovec> iov;
  auto add = [&](const char* p, std::size_t n) {
    if (n == 0) return;
    if (!iov.empty() && static_cast<char*>(iov.back().iov_base) + iov.back().iov_len == p)
      iov.back().iov_len += n;  // neighbouring stored entries: one piece
    else
      iov.push_back({const_cast<char*>(p), n});
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].stored) {
      add(original.data() + entries[i].stored->offset, entries[i].stored->length);
    } else {
      add(fresh[i].header.data(), fresh[i].header.size());
      add(fresh[i].data.data(), fresh[i].data.size());
    }
  }
  add(directory.data(), directory.size());
  return write_pieces(fd, iov);
}

int write_all(int fd, std::string_view bytes) {
  std::vector<iovec> iov{{const_cast<char*>(bytes.data()), bytes.size()}};
  return bytes.empty() ? 0 : write_pieces(fd, iov);
}

}  // namespace ooxml
