#include "platform/document/bookmarks.h"

#include <algorithm>
#include <vector>

#include "platform/automation/error.h"
#include "platform/document/range_text.h"
#include "platform/document/text_runs.h"

namespace document {
namespace {

using text::Text;
using text::TextView;

[[noreturn]] void cannot_write(TextView name, const char* why) {
  automation::raise(automation::error::bad_argument,
                    "无法写入书签“" + text::to_utf8(name) + "”：" + why + "。");
}

std::vector<pugi::xml_node> chain_to(pugi::xml_node n, const pugi::xml_node& top) {
  std::vector<pugi::xml_node> chain;
  for (; n && n != top; n = n.parent()) chain.push_back(n);
  return chain;
}

pugi::xml_node common_ancestor(pugi::xml_node a, pugi::xml_node b) {
  const wordml::Lineage leads_to_b(b);
  for (pugi::xml_node x = a.parent(); x; x = x.parent())
    if (leads_to_b.holds(x)) return x;
  return {};
}

// Whether sibling `a` comes before (or is) sibling `b`.
bool in_order(pugi::xml_node a, const pugi::xml_node& b) {
  for (; a; a = a.next_sibling())
    if (a == b) return true;
  return false;
}

// A bookmark mark standing between paragraphs is moved into the paragraph
// it touches, so the text can be written inside that paragraph.
void bring_into_paragraph(const wordml::Names& n, pugi::xml_node mark, bool is_start,
                          TextView name) {
  if (wordml::ancestor(mark, n.p)) return;
  pugi::xml_node p = is_start ? mark.next_sibling() : mark.previous_sibling();
  while (p && (wordml::is(p, n.bookmarkStart) || wordml::is(p, n.bookmarkEnd)))
    p = is_start ? p.next_sibling() : p.previous_sibling();
  if (!wordml::is(p, n.p)) cannot_write(name, "书签不在段落中");
  if (is_start) {
    if (pugi::xml_node props = properties_of(p)) p.insert_move_after(mark, props);
    else p.prepend_move(mark);
  } else {
    p.append_move(mark);
  }
}

pugi::xml_node first_run_between(const wordml::Names& n, pugi::xml_node from, pugi::xml_node to) {
  // Document order from `from` to `to`, looking only at runs.
  const wordml::Lineage leads_to_end(to);
  for (pugi::xml_node cur = from;;) {
    if (cur != from && cur.first_child() && !wordml::is(cur, n.r) && !wordml::is_property(cur)) {
      cur = cur.first_child();
    } else {
      while (cur && !cur.next_sibling()) cur = cur.parent();
      if (!cur) return {};
      cur = cur.next_sibling();
    }
    if (leads_to_end.holds(cur)) {
      if (cur == to) return {};
      continue;  // go inside the branch that holds the end
    }
    if (wordml::is(cur, n.r)) return cur;
  }
}

pugi::xml_node run_before(const wordml::Names& n, pugi::xml_node mark, const pugi::xml_node& p) {
  for (pugi::xml_node at = mark; at && at != p; at = at.parent())
    for (pugi::xml_node s = at.previous_sibling(); s; s = s.previous_sibling()) {
      if (wordml::is(s, n.r)) return s;
      if (!wordml::is(s, n.bookmarkStart) && !wordml::is(s, n.bookmarkEnd) &&
          s.type() == pugi::node_element && !wordml::is_property(s)) {
        // A nested container (hyperlink, control): its last run.
        pugi::xml_node last;
        for (pugi::xml_node r = s.first_child(); r; r = r.next_sibling())
          if (wordml::is(r, n.r)) last = r;
        if (last) return last;
      }
    }
  return {};
}

}  // namespace

Text read_bookmark(const DocumentTree& tree, const BookmarkMarks& marks) {
  const wordml::Names& n = tree.names;
  Text out = text_between(n, marks.start, marks.end);
  const pugi::xml_node cell = wordml::ancestor(marks.end, n.tc);
  if (cell && !has_text_after(n, cell, marks.end) &&
      (!wordml::is_ancestor(cell, marks.start) || !has_text_before(n, cell, marks.start))) {
    // The range reaches the cell's end: Word gives the end-of-cell mark.
    out += u"\r\a";
  }
  return out;
}

bool bookmark_inside_control(const DocumentTree& tree, const BookmarkMarks& marks) {
  for (pugi::xml_node c = marks.start.parent(); c; c = c.parent())
    if (wordml::is(c, tree.names.sdtContent)) return wordml::is_ancestor(c, marks.end);
  return false;
}

void write_bookmark(DocumentTree& tree, const BookmarkMarks& marks, TextView value, TextView name) {
  const wordml::Names& n = tree.names;
  pugi::xml_node start = marks.start, end = marks.end;
  const std::vector<Text> pieces = paragraph_pieces(value);

  // Check everything before changing anything.
  {
    pugi::xml_node p1 = wordml::ancestor(start, n.p), pk = wordml::ancestor(end, n.p);
    const pugi::xml_node c = common_ancestor(start, end);
    if (!c) cannot_write(name, "书签已损坏");
    const auto a = chain_to(start, c), b = chain_to(end, c);
    if (!in_order(a.back(), b.back())) cannot_write(name, "书签的起点在终点之后");
    if (p1 && pk && p1 != pk && p1.parent() != pk.parent())
      cannot_write(name, "书签跨越了表格单元格或内容控件的边界");
    if (pieces.size() > 1 && p1 && start.parent() != p1)
      cannot_write(name, "书签位于超链接或内容控件中，不能写入段落标记");
  }
  bring_into_paragraph(n, start, true, name);
  bring_into_paragraph(n, end, false, name);
  pugi::xml_node p1 = wordml::ancestor(start, n.p);
  pugi::xml_node pk = wordml::ancestor(end, n.p);
  if (p1 != pk && p1.parent() != pk.parent())
    cannot_write(name, "书签跨越了表格单元格或内容控件的边界");

  DocumentTree::MarkHolder held(tree);
  // The formatting of the replaced text, or of the run before the bookmark.
  pugi::xml_node run = first_run_between(n, start, end);
  if (!run) run = run_before(n, start, p1);
  pugi::xml_node rpr;
  if (run && run.child(n.rPr.c_str())) rpr = held.keep_copy(run.child(n.rPr.c_str()));

  // Remove the old content: right of the start's branch, left of the end's
  // branch, and everything between the two branches.
  const pugi::xml_node c = p1 == pk ? common_ancestor(start, end) : p1.parent();
  const auto a = chain_to(start, c), b = chain_to(end, c);
  auto remove_siblings = [&](pugi::xml_node from, bool forward, pugi::xml_node stop) {
    for (pugi::xml_node s = forward ? from.next_sibling() : from.previous_sibling(); s && s != stop;) {
      pugi::xml_node following = forward ? s.next_sibling() : s.previous_sibling();
      if (!wordml::is_property(s)) tree.remove(s, held);
      s = following;
    }
  };
  for (std::size_t i = 0; i + 1 < a.size(); ++i) remove_siblings(a[i], true, {});
  for (std::size_t i = 0; i + 1 < b.size(); ++i) remove_siblings(b[i], false, {});
  remove_siblings(a.back(), true, b.back());
  if (p1 != pk) {
    // The paragraphs join; the end's paragraph hands over its remaining
    // content (and a section break its mark carried).
    pugi::xml_node ppr_k = pk.child(n.pPr.c_str());
    if (pugi::xml_node sect = ppr_k.child(n.sectPr.c_str())) {
      pugi::xml_node ppr_1 = p1.child(n.pPr.c_str());
      if (!ppr_1) ppr_1 = p1.prepend_child(n.pPr.c_str());
      if (pugi::xml_node old = ppr_1.child(n.sectPr.c_str())) ppr_1.remove_child(old);
      ppr_1.append_move(sect);
    }
    for (pugi::xml_node m = pk.first_child(); m;) {
      pugi::xml_node following = m.next_sibling();
      if (!wordml::is(m, n.pPr)) p1.append_move(m);
      m = following;
    }
    p1.parent().remove_child(pk);
  }

  // Write the new text after the start mark.
  pugi::xml_node last = insert_run(n, start.parent(), start, pieces.front(), rpr);
  pugi::xml_node para = p1;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    para = split_paragraph(n, para, last);
    last = insert_run(n, para, {}, pieces[i], rpr);
    if (!last) last = properties_of(para);
  }
  held.put_back(start.parent(), start, end.parent(), end);
}

}  // namespace document
