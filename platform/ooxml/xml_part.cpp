#include "platform/ooxml/xml_part.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

#include "platform/ooxml/ooxml_error.h"

namespace ooxml {
namespace {

// Whitespace-only text stays where it is the only child (<w:t> </w:t>);
// indentation between elements is not needed to keep the content.
constexpr unsigned parse_options = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_ws_pcdata_single;

// pugixml answers a failed allocation with an empty node, which would drop
// what was being written without a word; allocating through this turns it
// into std::bad_alloc, which every entry point reports. Installed for the
// whole process as soon as this library is loaded.
void* allocate_or_throw(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
[[maybe_unused]] const bool allocator_installed =
    (pugi::set_memory_management_functions(allocate_or_throw, std::free), true);

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, std::size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

std::size_t line_at(std::string_view bytes, std::ptrdiff_t offset) {
  const auto upto = bytes.substr(0, std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), bytes.size()));
  return 1 + static_cast<std::size_t>(std::count(upto.begin(), upto.end(), '\n'));
}

}  // namespace

pugi::xml_node too_deep(const pugi::xml_node& root, std::size_t limit) {
  std::size_t depth = 1;
  for (pugi::xml_node n = root; n;) {
    if (n.type() == pugi::node_element && depth > limit) return n;
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    while (n != root && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n == root) break;
    n = n.next_sibling();
  }
  return {};
}

void parse_xml_part(pugi::xml_document& doc, std::string_view bytes,
                    const std::filesystem::path& file, std::string_view part) {
  const pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), parse_options);
  if (r.status == pugi::status_out_of_memory) throw std::bad_alloc();
  if (!r)
    raise_not_a_document(file, part, "第 " + std::to_string(line_at(bytes, r.offset)) + " 行的 XML 有误（" +
                                         r.description() + "）");
  if (!doc.document_element())
    raise_not_a_document(file, part, "该部件没有根元素");
  if (const pugi::xml_node deep = too_deep(doc.document_element(), max_xml_depth))
    raise_not_a_document(file, part, "第 " + std::to_string(line_at(bytes, deep.offset_debug())) +
                                         " 行的元素嵌套超过 " + std::to_string(max_xml_depth) + " 层");
}

bool try_parse_xml_part(pugi::xml_document& doc, std::string_view bytes) {
  const pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), parse_options);
  if (r.status == pugi::status_out_of_memory) throw std::bad_alloc();
  if (r && doc.document_element() && !too_deep(doc.document_element(), max_xml_depth)) return true;
  doc.reset();
  return false;
}

std::string serialize_xml_part(const pugi::xml_document& doc) {
  // The text is always written as UTF-8, so the declaration must say so.
  pugi::xml_node decl = doc.first_child();
  if (decl.type() == pugi::node_declaration) {
    pugi::xml_attribute enc = decl.attribute("encoding");
    if (enc && std::strcmp(enc.value(), "UTF-8") != 0 && std::strcmp(enc.value(), "utf-8") != 0)
      const_cast<pugi::xml_attribute&>(enc).set_value("UTF-8");
  }
  StringWriter w;
  doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(w.out);
}

std::string prefix_for(const pugi::xml_node& root, std::string_view uri, bool* found) {
  bool as_default = false;
  for (pugi::xml_attribute a : root.attributes()) {
    const std::string_view name = a.name();
    if (uri != a.value()) continue;
    if (name.substr(0, 6) == "xmlns:") {
      if (found) *found = true;
      return std::string(name.substr(6));
    }
    if (name == "xmlns") as_default = true;
  }
  if (found) *found = as_default;
  return {};
}

std::string named_prefix_for(pugi::xml_node root, std::string_view uri, std::string_view wanted) {
  bool found = false;
  std::string prefix = prefix_for(root, uri, &found);
  if (!prefix.empty()) return prefix;
  for (int n = 0;; ++n) {
    prefix = std::string(wanted) + (n ? std::to_string(n) : std::string());
    if (!root.attribute(("xmlns:" + prefix).c_str())) break;
  }
  root.append_attribute(("xmlns:" + prefix).c_str()) = std::string(uri).c_str();
  return prefix;
}

}  // namespace ooxml
