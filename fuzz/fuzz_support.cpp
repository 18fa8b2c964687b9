#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "platform/automation/error.h"
#include "platform/document/docx_document.h"
#include "platform/ooxml/xml_part.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace fuzz {
namespace {

// The package every main part is put into, made once.
const std::string& base_package() {
  static const std::string bytes = [] {
    fixtures::ScratchDir dir;
    fixtures::DocxBuilder().paragraph("x").write(dir / "base.docx");
    return fixtures::read_file(dir / "base.docx");
  }();
  return bytes;
}

}  // namespace

std::string docx_with_main_part(std::string_view main_part) {
  ooxml::ZipPackage package = ooxml::ZipPackage::open_bytes(base_package(), "base.docx");
  package.write("word/document.xml", std::string(main_part));
  return package_bytes(package);
}

std::string package_bytes(const ooxml::ZipPackage& package) {
  struct Memory {
    int fd = ::memfd_create("package", MFD_CLOEXEC);
    ~Memory() { ::close(fd); }
  } file;
  expect(file.fd >= 0, "memfd_create");
  package.write_to(file.fd, "fuzz.docx");
  std::string out(static_cast<std::size_t>(::lseek(file.fd, 0, SEEK_END)), '\0');
  expect(::pread(file.fd, out.data(), out.size(), 0) == static_cast<ssize_t>(out.size()), "reading the written package");
  return out;
}

std::shared_ptr<document::Document> open_or_refuse(std::string bytes) {
  try {
    return document::open_docx_bytes(std::move(bytes), "fuzz.docx");
  } catch (const automation::AutomationError&) {
    return nullptr;
  }
}

std::shared_ptr<document::Document> open_main_part(const std::uint8_t* data, std::size_t size) {
  return open_or_refuse(docx_with_main_part(std::string_view(reinterpret_cast<const char*>(data), size)));
}

const std::vector<text::Text>& hostile_texts() {
  static const std::vector<text::Text> texts = {
      u"",
      u"plain",
      u"两行\r文字\r\r",
      u"tab\there\vbreak\nline\r\n",
      u"\x01\x08\x1f controls",
      u"\uFFFE\uFFFF not characters",
      text::Text(u"lone ") + char16_t(0xD800) + u" high " + char16_t(0xDC00) + u" low",
      u"<&>\"' ]]> markup",
      text::Text(300, u'长'),
  };
  return texts;
}

void write_round(const std::uint8_t* data, std::size_t size,
                 const std::function<std::vector<text::Text>(document::Document&)>& names_of,
                 const std::function<void(document::Document&, const text::Text&, const text::Text&)>& write) {
  auto doc = open_main_part(data, size);
  if (!doc) return;
  const bool was_clean = main_part_has_only_xml_characters(*doc);
  std::vector<text::Text> names = names_of(*doc);
  names.resize(std::min<std::size_t>(names.size(), 64));  // enough to meet every shape, quickly
  for (const text::Text& text : hostile_texts())
    for (const text::Text& name : names) {
      try {
        write(*doc, name, text);
      } catch (const automation::AutomationError&) {
        // what cannot take the text says so
      }
    }
  expect_main_part_reopens(*doc, was_clean);
}

bool main_part_has_only_xml_characters(const document::Document& doc) {
  const std::u16string text = text::from_utf8(ooxml::serialize_xml_part(doc.main_xml()));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;  // a pair: a character beyond U+FFFF
      continue;
    }
    const bool legal = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
    if (!legal) return false;
  }
  return true;
}

void expect_main_part_reopens(const document::Document& doc, bool was_clean) {
  if (was_clean) expect(main_part_has_only_xml_characters(doc), "a write put a character XML does not allow into the part");
  const std::string xml = ooxml::serialize_xml_part(doc.main_xml());
  // A write may add a level or two to a part already at the depth limit.
  if (ooxml::too_deep(doc.main_xml().document_element(), ooxml::max_xml_depth)) return;
  try {
    document::open_docx_bytes(docx_with_main_part(xml), "fuzz.docx");
  } catch (const automation::AutomationError& e) {
    std::fprintf(stderr, "the written main part does not open again: %s\n", e.what());
    std::abort();
  }
}

void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
