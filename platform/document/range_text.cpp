#include "platform/document/range_text.h"

#include <cstdlib>
#include <cstring>

namespace document {
namespace {

using text::Text;

// Elements that wrap block content without being blocks themselves.
bool is_block_wrapper(const wordml::Names& n, const pugi::xml_node& e) {
  return wordml::is(e, n.sdt) || wordml::is(e, n.sdtContent) || wordml::is(e, n.customXml);
}

bool is_block(const wordml::Names& n, const pugi::xml_node& e) {
  return wordml::is(e, n.p) || wordml::is(e, n.tbl) || is_block_wrapper(n, e);
}

// Whether `p` is the last paragraph of the cell that holds it (so its mark
// is the cell's end mark).
bool ends_cell(const wordml::Names& n, const pugi::xml_node& p) {
  pugi::xml_node at = p;
  for (pugi::xml_node up = p.parent(); up; at = up, up = up.parent()) {
    for (pugi::xml_node s = at.next_sibling(); s; s = s.next_sibling())
      if (is_block(n, s)) return false;
    if (wordml::is(up, n.tc)) return true;
    if (!is_block_wrapper(n, up)) return false;
  }
  return false;
}

// Chr(12) for a page break, Chr(14) for a column break, Chr(11) for a line break.
char16_t break_character(const char* type) {
  if (std::strcmp(type, "page") == 0) return u'\f';
  if (std::strcmp(type, "column") == 0) return u'\x0E';
  return text::vt;
}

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
    else if (wordml::is(e, n_.br)) out += break_character(e.attribute(n_.type.c_str()).value());
    else if (wordml::is(e, n_.cr)) out += text::vt;
    else if (wordml::is(e, n_.footnoteReference) || wordml::is(e, n_.endnoteReference) ||
             wordml::is(e, n_.footnoteRef) || wordml::is(e, n_.endnoteRef))
      out += u'\x02';  // a note's reference mark, in the text and in the note
    else if (wordml::is(e, n_.noBreakHyphen)) out += u'\x1E';
    else if (wordml::is(e, n_.softHyphen)) out += u'\x1F';
    else if (wordml::is(e, n_.sym)) {
      const long c = std::strtol(e.attribute(n_.char_.c_str()).value(), nullptr, 16);
      if (c > 0 && c < 0x10000) out += static_cast<char16_t>(c);
    }
  }

  // A cell's last paragraph mark is its end-of-cell mark Chr(13) Chr(7);
  // a row ends with its own end mark, read the same way.
  void leave(const pugi::xml_node& e, Text& out) const {
    if (wordml::is(e, n_.p)) {
      out += text::cr;
      if (ends_cell(n_, e)) out += text::cell_end;
    } else if (wordml::is(e, n_.tr)) {
      out += u"\r\a";
    } else if (wordml::is(e, n_.tc) && !cell_end_paragraph(n_, e)) {
      out += u"\r\a";  // a damaged cell without a last paragraph still ends
    }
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

pugi::xml_node cell_end_paragraph(const wordml::Names& n, pugi::xml_node container) {
  for (pugi::xml_node c = container.last_child(); c;) {
    if (wordml::is(c, n.p)) return c;
    if (wordml::is(c, n.tbl)) return {};
    if (is_block_wrapper(n, c) && c.last_child()) {
      c = c.last_child();
      continue;
    }
    c = c.previous_sibling();
  }
  return {};
}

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

}  // namespace document
