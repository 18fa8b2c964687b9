#include "platform/document/wordml.h"

#include <charconv>
#include <string_view>

#include "platform/ooxml/xml_part.h"

namespace document::wordml {
namespace {

std::string qualify(const std::string& prefix, const char* local) {
  return prefix.empty() ? std::string(local) : prefix + ":" + local;
}

}  // namespace

Names::Names(const pugi::xml_node* root) {
  if (!root) {
    assign("w", "w14", "mc");
    return;
  }
  bool found = false;
  std::string w = ooxml::prefix_for(*root, main_ns, &found);
  if (!found) w = "w";
  std::string w14 = ooxml::prefix_for(*root, w14_ns, &found);
  if (!found) w14 = "w14";
  std::string mc = ooxml::prefix_for(*root, mc_ns, &found);
  if (!found) mc = "mc";
  assign(w, w14, mc);
}

void Names::assign(const std::string& w, const std::string& w14, const std::string& mc) {
  auto q = [&](const char* local) { return qualify(w, local); };
  body = q("body"); p = q("p"); r = q("r"); t = q("t"); tab = q("tab"); br = q("br"); cr = q("cr");
  pPr = q("pPr"); rPr = q("rPr"); sectPr = q("sectPr"); delText = q("delText");
  instrText = q("instrText"); noBreakHyphen = q("noBreakHyphen"); softHyphen = q("softHyphen");
  sym = q("sym"); drawing = q("drawing"); pict = q("pict"); object = q("object");
  moveFrom = q("moveFrom"); tbl = q("tbl"); tr = q("tr"); tc = q("tc"); tcPr = q("tcPr");
  tblPr = q("tblPr"); tblGrid = q("tblGrid"); trPr = q("trPr"); sdt = q("sdt"); sdtPr = q("sdtPr");
  sdtEndPr = q("sdtEndPr"); sdtContent = q("sdtContent"); tag = q("tag"); alias = q("alias");
  showingPlcHdr = q("showingPlcHdr"); text = q("text"); richText = q("richText");
  customXml = q("customXml"); smartTag = q("smartTag"); bookmarkStart = q("bookmarkStart");
  bookmarkEnd = q("bookmarkEnd"); documentProtection = q("documentProtection"); val = q("val");
  id = q("id"); name = q("name"); type = q("type"); char_ = q("char"); multiLine = q("multiLine");
  edit = q("edit"); enforcement = q("enforcement");
  fldChar = q("fldChar"); fldCharType = q("fldCharType"); ffData = q("ffData");
  textInput = q("textInput"); fldSimple = q("fldSimple");
  footnoteReference = q("footnoteReference"); endnoteReference = q("endnoteReference");
  footnoteRef = q("footnoteRef"); endnoteRef = q("endnoteRef"); rStyle = q("rStyle");
  placeholder = q("placeholder"); dataBinding = q("dataBinding"); xpath = q("xpath");
  storeItemID = q("storeItemID"); prefixMappings = q("prefixMappings");
  style = q("style"); styleId = q("styleId"); vanish = q("vanish");
  space = "xml:space";
  checkbox = qualify(w14, "checkbox"); checked = qualify(w14, "checked");
  checkedState = qualify(w14, "checkedState"); uncheckedState = qualify(w14, "uncheckedState");
  w14_val = qualify(w14, "val"); w14_font = qualify(w14, "font");
  alternate_content = qualify(mc, "AlternateContent"); fallback = qualify(mc, "Fallback");
}

bool is_property(const pugi::xml_node& n) {
  if (n.type() != pugi::node_element) return false;
  const std::string_view name = n.name();
  return name.size() > 2 && name.substr(name.size() - 2) == "Pr";
}

std::vector<pugi::xml_node> wrapped_children(const Names& n, pugi::xml_node parent, const std::string& name) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = parent.first_child(); c;) {
    if (is(c, name)) {
      out.push_back(c);
    } else if ((is(c, n.sdt) || is(c, n.sdtContent) || is(c, n.customXml)) && c.first_child()) {
      c = c.first_child();
      continue;
    }
    while (c != parent && !c.next_sibling()) c = c.parent();
    if (c == parent) break;
    c = c.next_sibling();
  }
  return out;
}

pugi::xml_node ancestor(pugi::xml_node n, const std::string& name) {
  for (; n && n.type() == pugi::node_element; n = n.parent())
    if (is(n, name)) return n;
  return {};
}

bool is_ancestor(const pugi::xml_node& a, pugi::xml_node n) {
  for (; n; n = n.parent())
    if (n == a) return true;
  return false;
}

Lineage::Lineage(pugi::xml_node n) {
  for (; n; n = n.parent()) nodes_.insert(n.internal_object());
}

namespace any_prefix {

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

}  // namespace any_prefix

}  // namespace document::wordml
