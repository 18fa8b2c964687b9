#include "host/app/wordml_read.h"

#include <charconv>
#include <cstring>

namespace host::wordml {

std::string_view local_name(const char* qualified) {
  std::string_view name(qualified);
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool is(const pugi::xml_node& node, std::string_view local) {
  return node.type() == pugi::node_element && local_name(node.name()) == local;
}

pugi::xml_node child(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (is(c, local)) return c;
  return {};
}

// Walks the subtree in document order without recursion, so no depth of
// nesting in a hostile file can exhaust the stack.
pugi::xml_node descendant(const pugi::xml_node& node, std::string_view local) {
  pugi::xml_node at = node.first_child();
  while (at) {
    if (is(at, local)) return at;
    if (at.first_child()) {
      at = at.first_child();
      continue;
    }
    while (at && !at.next_sibling()) {
      at = at.parent();
      if (at == node) return {};
    }
    if (at) at = at.next_sibling();
  }
  return {};
}

const char* attr(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (local_name(a.name()) == local) return a.value();
  return nullptr;
}

bool on_off_value(const pugi::xml_node& property) {
  const char* v = attr(property, "val");
  if (!v) return true;
  return std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0 && std::strcmp(v, "off") != 0;
}

int to_int(const char* value, int fallback) {
  if (!value || !*value) return fallback;
  int result = fallback;
  const char* end = value + std::strlen(value);
  const auto [ptr, ec] = std::from_chars(value, end, result);
  return ec == std::errc() ? result : fallback;
}

int int_attr(const pugi::xml_node& node, std::string_view local, int fallback) {
  return node ? to_int(attr(node, local), fallback) : fallback;
}

std::optional<QColor> hex_color(const char* value) {
  if (!value || std::strlen(value) != 6) return std::nullopt;
  QColor c(QStringLiteral("#") + QString::fromLatin1(value));
  if (!c.isValid()) return std::nullopt;
  return c;
}

}  // namespace host::wordml
