#include "platform/document/range_text.h"

#include <cstdlib>

namespace document {
namespace {

using text::Text;

// What one node adds when it is reached and when its content is finished.
class TextRules {
 public:
  explicit TextRules(const wordml::Names& n) : n_(n) {}

  void enter(const pugi::xml_node& e, Text& out) const {
    if (e.type() != pugi::node_element) return;
    if (wordml::is(e, n_.t)) {
      out += text::from_utf8(e.child_value());
      return;
    }
    const bool in_run = wordml::is(e.parent(), n_.r);
    if (!in_run) return;
    if (wordml::is(e, n_.tab)) out += text::tab;
    else if (wordml::is(e, n_.br)) out += std::strcmp(e.attribute(n_.type.c_str()).value(), "page") == 0 ? u'\f' : text::vt;
    else if (wordml::is(e, n_.cr)) out += text::vt;
    else if (wordml::is(e, n_.noBreakHyphen)) out += u'\x1E';
    else if (wordml::is(e, n_.softHyphen)) out += u'\x1F';
    else if (wordml::is(e, n_.sym)) {
      const long c = std::strtol(e.attribute(n_.char_.c_str()).value(), nullptr, 16);
      if (c > 0 && c < 0x10000) out += static_cast<char16_t>(c);
    }
  }

  void leave(const pugi::xml_node& e, Text& out) const {
    if (wordml::is(e, n_.p)) out += text::cr;
    else if (wordml::is(e, n_.tc)) out += text::cell_end;
    else if (wordml::is(e, n_.tr)) out += u"\r\a";
  }

  // Content that is not part of the story's text.
  bool opaque(const pugi::xml_node& e) const {
    if (e.type() != pugi::node_element) return true;
    return wordml::is_property(e) || wordml::is(e, n_.t) || wordml::is(e, n_.delText) ||
           wordml::is(e, n_.instrText) || wordml::is(e, n_.drawing) || wordml::is(e, n_.pict) ||
           wordml::is(e, n_.object) || wordml::is(e, n_.moveFrom) || wordml::is(e, n_.fallback) ||
           wordml::is(e, n_.tblGrid);
  }

 private:
  const wordml::Names& n_;
};

// Visits the nodes after `from` in document order: enter() when a node is
// reached, leave() when its content is done (also for `from`'s ancestors).
// Either returns false to stop. `descend` decides whether to go inside.
template <class Enter, class Leave, class Descend>
void walk_after(pugi::xml_node from, bool into_from, Enter enter, Leave leave, Descend descend) {
  pugi::xml_node cur = from;
  bool at_from = true;
  for (;;) {
    if ((!at_from || into_from) && descend(cur) && cur.first_child()) {
      cur = cur.first_child();
    } else {
      if (!at_from && !leave(cur)) return;
      while (!cur.next_sibling()) {
        cur = cur.parent();
        if (!cur || cur.type() == pugi::node_document) return;
        if (!leave(cur)) return;
      }
      cur = cur.next_sibling();
    }
    at_from = false;
    if (!enter(cur)) return;
  }
}

}  // namespace

Text text_between(const wordml::Names& n, pugi::xml_node from, pugi::xml_node to) {
  const TextRules rules(n);
  const wordml::Lineage leads_to_end(to);
  Text out;
  walk_after(
      from, false,
      [&](const pugi::xml_node& e) {
        if (e == to) return false;
        rules.enter(e, out);
        return true;
      },
      [&](const pugi::xml_node& e) {
        rules.leave(e, out);
        return true;
      },
      [&](const pugi::xml_node& e) { return !rules.opaque(e) || leads_to_end.holds(e); });
  return out;
}

Text text_of(const wordml::Names& n, pugi::xml_node element) {
  const TextRules rules(n);
  Text out;
  if (!rules.opaque(element) && element.first_child())
    walk_after(
        element, true,
        [&](const pugi::xml_node& e) {
          rules.enter(e, out);
          return true;
        },
        [&](const pugi::xml_node& e) {
          if (e == element) return false;
          rules.leave(e, out);
          return true;
        },
        [&](const pugi::xml_node& e) { return !rules.opaque(e); });
  rules.leave(element, out);
  return out;
}

bool has_text_before(const wordml::Names& n, pugi::xml_node element, pugi::xml_node node) {
  const TextRules rules(n);
  const wordml::Lineage leads_to_node(node);
  Text out;
  bool reached = false;
  walk_after(
      element, true,
      [&](const pugi::xml_node& e) {
        if (e == node) { reached = true; return false; }
        rules.enter(e, out);
        return out.empty();
      },
      [&](const pugi::xml_node& e) {
        if (e == element) return false;
        rules.leave(e, out);
        return out.empty();
      },
      [&](const pugi::xml_node& e) { return !rules.opaque(e) || leads_to_node.holds(e); });
  return !reached || !out.empty();
}

bool has_text_after(const wordml::Names& n, pugi::xml_node element, pugi::xml_node node) {
  // Only the element's own end marks may follow: its last paragraph mark
  // and, for a cell, Chr(7).
  const TextRules rules(n);
  Text out;
  bool done = false;
  walk_after(
      node, false,
      [&](const pugi::xml_node& e) {
        rules.enter(e, out);
        return true;
      },
      [&](const pugi::xml_node& e) {
        if (e == element) { done = true; return false; }
        rules.leave(e, out);
        return true;
      },
      [&](const pugi::xml_node& e) { return !rules.opaque(e); });
  if (!done) return true;
  // What remains may only be the one paragraph mark of the last paragraph.
  return !(out.empty() || out == u"\r");
}

}  // namespace document
