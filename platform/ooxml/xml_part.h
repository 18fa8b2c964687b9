#pragma once
// An XML part parsed once with pugixml and written back as it came: the
// declaration, namespaces, comments, processing instructions and every
// element and attribute the model does not understand are kept.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ooxml {

// How deep elements of a part may nest. Word's own files stay far below
// 100 levels; a deeper part is refused when the package opens, so that no
// walk of a tree, and no library code that recurses over one, meets more.
inline constexpr std::size_t max_xml_depth = 1000;

// Parses `bytes` into `doc`. A malformed part, or one nesting deeper than
// max_xml_depth, raises error::not_a_document naming the file, the part and
// the line of the fault.
void parse_xml_part(pugi::xml_document& doc, std::string_view bytes,
                    const std::filesystem::path& file, std::string_view part);

// The same for a part the document does without when it cannot be read (a
// custom XML item, the styles a look-up reads): false, and `doc` empty,
// when the part is malformed, has no root or nests deeper than
// max_xml_depth.
bool try_parse_xml_part(pugi::xml_document& doc, std::string_view bytes);

// The first element nested deeper than `limit` levels below `root` (root
// itself is level 1), or null; walks the tree in document order without
// recursion.
pugi::xml_node too_deep(const pugi::xml_node& root, std::size_t limit);

// The part as UTF-8 bytes, with the original declaration.
std::string serialize_xml_part(const pugi::xml_document& doc);

// The prefix ("w") the part's root binds to a namespace URI, or empty when
// it is the default namespace or not declared (found says which).
// A named prefix is preferred when the root binds the URI both ways.
std::string prefix_for(const pugi::xml_node& root, std::string_view uri, bool* found = nullptr);

// A named prefix bound to `uri` on the root, declaring `wanted` (or, when
// that prefix means something else there, `wanted` with a number) when the
// part has none: attributes need a prefix to be in a namespace, even in a
// part whose elements use the default namespace.
std::string named_prefix_for(pugi::xml_node root, std::string_view uri, std::string_view wanted);

}  // namespace ooxml
