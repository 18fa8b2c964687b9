// What a save leaves on disk besides the document's content: the file's
// permission bits, and a zip that other readers accept when the original
// entries carried data descriptors (as LibreOffice writes every entry).

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::open_fixture;

namespace {

mode_t mode_of(const std::filesystem::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

TEST(SavedFile, KeepsItsPermissionBits) {
  const ::mode_t umask_before = ::umask(022);
  for (mode_t mode : {0600, 0640, 0664, 0644}) {
    SCOPED_TRACE(mode);
    ScratchDir dir;
    auto doc = open_fixture(dir, DocxBuilder().paragraph({bookmark("S_1", "old")}));
    ::chmod(doc->full_name().c_str(), mode);
    doc->set_bookmark_text(u"S_1", u"new");
    doc->save();
    EXPECT_EQ(mode_of(doc->full_name()), mode);
  }
  ::umask(umask_before);
}

// --- data descriptors ---

std::uint32_t u32(const std::string& s, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::string& s, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void set32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void set16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

// Rewrites a zip so every entry says its sizes and CRC only after its data
// (general purpose flags 0x0808: a data descriptor, a UTF-8 name), as
// LibreOffice saves a .docx; the descriptor with or without its PK\7\8
// signature.
std::string with_data_descriptors(const std::string& zip, bool signature) {
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  const std::uint16_t count = u16(zip, end + 10);
  std::size_t central = u32(zip, end + 16);
  std::string out, directory;
  for (std::uint16_t i = 0; i < count; ++i) {
    std::string record = zip.substr(central, 46 + u16(zip, central + 28) + u16(zip, central + 30) +
                                                 u16(zip, central + 32));
    central += record.size();
    const std::uint32_t crc = u32(record, 16), csize = u32(record, 20), usize = u32(record, 24);
    const std::size_t local = u32(record, 42);
    const std::size_t header = 30 + u16(zip, local + 26) + u16(zip, local + 28);
    std::string entry = zip.substr(local, header + csize);
    set16(entry, 6, u16(entry, 6) | 0x0808);
    set32(entry, 14, 0);  // CRC and sizes follow the data
    set32(entry, 18, 0);
    set32(entry, 22, 0);
    if (signature) put32(entry, 0x08074b50);
    put32(entry, crc);
    put32(entry, csize);
    put32(entry, usize);
    set16(record, 8, u16(record, 8) | 0x0808);
    set32(record, 42, static_cast<std::uint32_t>(out.size()));
    out += entry;
    directory += record;
  }
  std::string end_record = zip.substr(end, 22);
  set32(end_record, 12, static_cast<std::uint32_t>(directory.size()));
  set32(end_record, 16, static_cast<std::uint32_t>(out.size()));
  return out + directory + end_record;
}

// Where the archive's entries leave bytes that belong to none of them: every
// entry must start where the one before it ended (local header, data, data
// descriptor) and the central directory right after the last, as a reader
// that streams the local headers needs. Empty when there are none.
std::string stray_bytes(const std::string& zip) {
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  std::vector<std::pair<std::size_t, std::size_t>> entries;  // offset, compressed size
  std::vector<std::uint16_t> flags;
  for (std::size_t at = u32(zip, end + 16), i = 0; i < u16(zip, end + 10); ++i) {
    entries.push_back({u32(zip, at + 42), u32(zip, at + 20)});
    flags.push_back(u16(zip, at + 8));
    at += 46 + u16(zip, at + 28) + u16(zip, at + 30) + u16(zip, at + 32);
  }
  std::size_t pos = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto [offset, csize] = entries[i];
    if (offset != pos) return "entry " + std::to_string(i) + " at " + std::to_string(offset) + ", expected " + std::to_string(pos);
    pos = offset + 30 + u16(zip, offset + 26) + u16(zip, offset + 28) + csize;
    if (flags[i] & 0x0008) pos += u32(zip, pos) == 0x08074b50 ? 16 : 12;
  }
  if (u32(zip, end + 16) != pos) return "central directory at " + std::to_string(u32(zip, end + 16)) + ", expected " + std::to_string(pos);
  return {};
}

// Runs a command; its exit status, and what it printed.
std::pair<int, std::string> run(const std::string& command, const std::filesystem::path& output) {
  const int status = std::system((command + " >" + output.string() + " 2>&1").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(output)};
}

TEST(SavedFile, EntriesWithDataDescriptorsMakeAZipOtherReadersAccept) {
  for (bool signature : {true, false}) {
    SCOPED_TRACE(signature ? "PK\\7\\8 descriptors" : "descriptors without signature");
    ScratchDir dir;
    DocxBuilder b;
    b.paragraph({bookmark("S_1", "old")}).image(20000).part("customXml/item1.xml", "application/xml", "<a/>");
    b.write(dir / "plain.docx");
    const std::filesystem::path file = dir / "form.docx";
    std::ofstream(file, std::ios::binary) << with_data_descriptors(read_file(dir / "plain.docx"), signature);
    const auto [before, before_said] = run("unzip -tq '" + file.string() + "'", dir / "out");
    ASSERT_EQ(before, 0) << "the fixture itself: " << before_said;
    ASSERT_EQ(stray_bytes(read_file(file)), "");

    auto doc = document::Document::open(file);
    EXPECT_EQ(doc->bookmark_text(u"S_1"), u"old");
    doc->set_bookmark_text(u"S_1", u"new");
    doc->save();
    EXPECT_EQ(document::Document::open(file)->bookmark_text(u"S_1"), u"new");

    EXPECT_EQ(stray_bytes(read_file(file)), "");
    const auto [unzip, unzip_said] = run("unzip -tq '" + file.string() + "'", dir / "out");
    EXPECT_EQ(unzip, 0) << unzip_said;
    EXPECT_EQ(unzip_said.find("warning"), std::string::npos) << unzip_said;
    const auto [python, python_said] =
        run("python3 -W error -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
            "sys.exit(z.testzip() is not None)' '" + file.string() + "'",
            dir / "out");
    EXPECT_EQ(python, 0) << python_said;
    EXPECT_EQ(python_said, "");
  }
}

}  // namespace
