#pragma once
// The relationships of one part (its .rels part) and the part names they
// point to, resolved as the packaging conventions say.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace ooxml {

namespace relationship_type {
inline constexpr std::string_view office_document =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view settings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr std::string_view header =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr std::string_view footer =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr std::string_view footnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes";
inline constexpr std::string_view endnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/endnotes";
inline constexpr std::string_view styles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view custom_properties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";
inline constexpr std::string_view custom_xml =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/customXml";
inline constexpr std::string_view custom_xml_properties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/customXmlProps";
inline constexpr std::string_view custom_part = "urn:formdesk:relationships/custom-part";
}  // namespace relationship_type

struct Relationship {
  std::string id, type, target;
  bool external = false;
};

// "/word/document.xml" -> "word/_rels/document.xml.rels"; "/" -> "_rels/.rels".
std::string rels_entry_for(std::string_view part_name);
// Part name of `target` as seen from `source_part` ("/word/document.xml" +
// "media/a.png" -> "/word/media/a.png"; absolute targets stay).
std::string resolve_target(std::string_view source_part, std::string_view target);
// "/word/document.xml" <-> "word/document.xml"
inline std::string entry_for(std::string_view part_name) {
  return std::string(part_name.substr(part_name.rfind('/', 0) == 0 ? 1 : 0));
}

class Relationships {
 public:
  // Reads a parsed .rels document; a missing part is an empty set.
  explicit Relationships(pugi::xml_document* doc) : doc_(doc) {}
  std::vector<Relationship> all() const;
  std::optional<Relationship> first_of_type(std::string_view type) const;
  // The internal relationships of that type, in the part's order.
  std::vector<Relationship> all_of_type(std::string_view type) const;
  // Adds a relationship with a new id and returns the id.
  std::string add(std::string_view type, std::string_view target);

 private:
  pugi::xml_document* doc_;
};

// An empty relationships document.
void init_relationships(pugi::xml_document& doc);

}  // namespace ooxml
