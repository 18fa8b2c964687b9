#pragma once
// Small helpers for reading WordprocessingML with pugixml without depending
// on the namespace prefix the writer chose.

#include <optional>
#include <string_view>

#include <QColor>
#include <pugixml.hpp>

namespace host::wordml {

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
// "FF0000" as a colour; "auto" and anything unreadable give nothing.
std::optional<QColor> hex_color(const char* value);

// Style inheritance: what the more specific level says wins, what it leaves
// unsaid stays as the level below gave it.
template <class T>
void inherit(std::optional<T>& into, const std::optional<T>& over) {
  if (over) into = over;
}

}  // namespace host::wordml
