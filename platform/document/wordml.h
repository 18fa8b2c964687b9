#pragma once
// WordprocessingML element names as the part spells them (the part decides
// the prefix bound to each namespace), small tree helpers, and reading by
// local name for readers that take any prefix.

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

namespace document::wordml {

inline constexpr const char* main_ns = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* w14_ns = "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr const char* mc_ns = "http://schemas.openxmlformats.org/markup-compatibility/2006";

struct Names {
  Names() : Names(nullptr) {}
  // Reads the prefixes declared on the part's root element.
  explicit Names(const pugi::xml_node* root);

  std::string body, p, r, t, tab, br, cr, pPr, rPr, sectPr, delText, instrText, noBreakHyphen,
      softHyphen, sym, drawing, pict, object, moveFrom, tbl, tr, tc, tcPr, tblPr, tblGrid, trPr,
      sdt, sdtPr, sdtEndPr, sdtContent, tag, alias, showingPlcHdr, text, richText, customXml,
      smartTag, bookmarkStart, bookmarkEnd, documentProtection, val, id, name, type, char_,
      multiLine, edit, enforcement, space, fldChar, fldCharType, ffData, textInput, fldSimple,
      footnoteReference, endnoteReference, footnoteRef, endnoteRef, rStyle, placeholder,
      dataBinding, xpath, storeItemID, prefixMappings, style, styleId, vanish;
  std::string checkbox, checked, checkedState, uncheckedState, w14_val, w14_font;
  std::string alternate_content, fallback;

 private:
  void assign(const std::string& w, const std::string& w14, const std::string& mc);
};

inline bool is(const pugi::xml_node& n, const std::string& name) {
  return n.type() == pugi::node_element && std::strcmp(n.name(), name.c_str()) == 0;
}

// A property element (pPr, rPr, tcPr, sdtPr, sdtEndPr ...): never content.
bool is_property(const pugi::xml_node& n);

// The children of `parent` named `name`, also those wrapped in controls or
// custom XML (sdt, sdtContent, customXml), in document order.
std::vector<pugi::xml_node> wrapped_children(const Names& n, pugi::xml_node parent, const std::string& name);

// The nearest ancestor (or the node itself) with that name, or null.
pugi::xml_node ancestor(pugi::xml_node n, const std::string& name);
// Whether `maybe_ancestor` is `n` or one of its ancestors (a walk up from n).
bool is_ancestor(const pugi::xml_node& maybe_ancestor, pugi::xml_node n);

// A node and all its ancestors, gathered once, for walks that ask "does this
// node lead to n?" at every step: each question then costs the same however
// deep n lies.
class Lineage {
 public:
  explicit Lineage(pugi::xml_node n);
  // is_ancestor(node, n)
  bool holds(const pugi::xml_node& node) const { return nodes_.count(node.internal_object()) != 0; }

 private:
  std::unordered_set<const pugi::xml_node_struct*> nodes_;
};

// Elements and attributes matched by local name, whatever prefix the
// writer chose (the view's reading of styles and layout).
namespace any_prefix {

std::string_view local_name(const char* qualified);
bool is(const pugi::xml_node& node, std::string_view local);
pugi::xml_node child(const pugi::xml_node& node, std::string_view local);
// The first element below `node` (at any depth) with that local name.
pugi::xml_node descendant(const pugi::xml_node& node, std::string_view local);
const char* attr(const pugi::xml_node& node, std::string_view local);
// An on/off property element (<w:b/>, <w:b w:val="0"/>) is on unless its
// value switches it off.
bool on_off_value(const pugi::xml_node& property);
int to_int(const char* value, int fallback);
// The number in attribute `local` of `node`; `fallback` when node or attribute is missing.
int int_attr(const pugi::xml_node& node, std::string_view local, int fallback);

}  // namespace any_prefix

}  // namespace document::wordml
