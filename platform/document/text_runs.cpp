#include "platform/document/text_runs.h"

namespace document {

std::vector<text::Text> paragraph_pieces(text::TextView value) {
  if (value.size() >= 2 && value.substr(value.size() - 2) == u"\r\a")
    value.remove_suffix(2);
  std::vector<text::Text> pieces(1);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c == text::cr) {
      if (i + 1 < value.size() && value[i + 1] == text::lf) ++i;
      pieces.emplace_back();
    } else if (c != text::cell_end) {
      pieces.back().push_back(c);
    }
  }
  return pieces;
}

pugi::xml_node first_run_in(const wordml::Names& n, pugi::xml_node e) {
  // Document order, without going into runs or properties.
  for (pugi::xml_node c = e.first_child(); c;) {
    if (wordml::is(c, n.r)) return c;
    if (c.type() == pugi::node_element && !wordml::is_property(c) && c.first_child()) {
      c = c.first_child();
      continue;
    }
    while (c != e && !c.next_sibling()) c = c.parent();
    if (c == e) break;
    c = c.next_sibling();
  }
  return {};
}

pugi::xml_node properties_of(pugi::xml_node element) {
  pugi::xml_node first = element.first_child();
  return wordml::is_property(first) ? first : pugi::xml_node();
}

pugi::xml_node insert_run(const wordml::Names& n, pugi::xml_node parent, pugi::xml_node after,
                          text::TextView piece, pugi::xml_node rpr) {
  if (piece.empty()) return after;
  if (!after) after = properties_of(parent);
  pugi::xml_node run = after ? parent.insert_child_after(n.r.c_str(), after)
                             : parent.prepend_child(n.r.c_str());
  if (rpr) run.append_copy(rpr);
  text::Text pending;
  auto flush = [&] {
    if (pending.empty()) return;
    pugi::xml_node t = run.append_child(n.t.c_str());
    t.append_attribute("xml:space") = "preserve";
    t.text().set(text::to_utf8(pending).c_str());
    pending.clear();
  };
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const char16_t c = piece[i];
    if (c == text::tab) { flush(); run.append_child(n.tab.c_str()); }
    else if (c == text::vt || c == text::lf) { flush(); run.append_child(n.br.c_str()); }
    else if (c == u'\f' || c == u'\x0E') {
      flush();
      run.append_child(n.br.c_str()).append_attribute(n.type.c_str()) = c == u'\f' ? "page" : "column";
    }
    else if (c == u'\x1E') { flush(); run.append_child(n.noBreakHyphen.c_str()); }
    else if (c == u'\x1F') { flush(); run.append_child(n.softHyphen.c_str()); }
    // Nothing else XML cannot hold gets into the tree: no other control
    // character, no U+FFFE or U+FFFF, no half of a surrogate pair alone.
    else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) continue;
    else if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < piece.size() && piece[i + 1] >= 0xDC00 && piece[i + 1] <= 0xDFFF) {
        pending.push_back(c);
        pending.push_back(piece[++i]);
      }
    }
    else if (c >= 0xDC00 && c <= 0xDFFF) continue;
    else pending.push_back(c);
  }
  flush();
  return run;
}

pugi::xml_node split_paragraph(const wordml::Names& n, pugi::xml_node p, pugi::xml_node after) {
  pugi::xml_node next = p.parent().insert_child_after(n.p.c_str(), p);
  if (pugi::xml_node ppr = p.child(n.pPr.c_str())) {
    next.append_copy(ppr);
    if (pugi::xml_node sect = ppr.child(n.sectPr.c_str())) ppr.remove_child(sect);
  }
  if (!after) after = properties_of(p);
  pugi::xml_node move = after ? after.next_sibling() : p.first_child();
  while (move) {
    pugi::xml_node following = move.next_sibling();
    next.append_move(move);
    move = following;
  }
  return next;
}

void fill_with_paragraphs(DocumentTree& tree, pugi::xml_node container,
                          const std::vector<text::Text>& pieces, pugi::xml_node rpr,
                          DocumentTree::MarkHolder& held) {
  const wordml::Names& n = tree.names;
  pugi::xml_node para = container.child(n.p.c_str());
  for (pugi::xml_node c = container.first_child(); c;) {
    pugi::xml_node following = c.next_sibling();
    // Marks around the paragraphs (a bookmark of the whole cell) stay there.
    const bool mark = wordml::is(c, n.bookmarkStart) || wordml::is(c, n.bookmarkEnd);
    if (c != para && !mark && !wordml::is_property(c)) tree.remove(c, held);
    c = following;
  }
  if (!para) {
    pugi::xml_node props = properties_of(container);
    para = props ? container.insert_child_after(n.p.c_str(), props)
                 : container.append_child(n.p.c_str());
  }
  for (pugi::xml_node c = para.first_child(); c;) {
    pugi::xml_node following = c.next_sibling();
    if (!wordml::is(c, n.pPr)) tree.remove(c, held);
    c = following;
  }
  const pugi::xml_node first = para;
  pugi::xml_node last = insert_run(n, para, {}, pieces.front(), rpr);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (!last) last = properties_of(para);
    para = split_paragraph(n, para, last);
    last = insert_run(n, para, {}, pieces[i], rpr);
  }
  held.put_back(first, properties_of(first), para, {});
}

}  // namespace document
