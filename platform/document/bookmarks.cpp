#include "platform/document/bookmarks.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/automation/error.h"
#include "platform/document/fields.h"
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

// The paragraph a mark standing outside paragraphs touches: the first one
// after a start, the last one before an end, also inside the cells, rows
// and tables next to it (Word marks whole cells at cell, row or table
// level). Null when no paragraph is next to it.
pugi::xml_node paragraph_at(const wordml::Names& n, pugi::xml_node mark, bool is_start) {
  if (pugi::xml_node p = wordml::ancestor(mark, n.p)) return p;
  pugi::xml_node s = is_start ? mark.next_sibling() : mark.previous_sibling();
  while (s && (wordml::is(s, n.bookmarkStart) || wordml::is(s, n.bookmarkEnd)))
    s = is_start ? s.next_sibling() : s.previous_sibling();
  if (wordml::is(s, n.p)) return s;
  if (!(wordml::is(s, n.tc) || wordml::is(s, n.tr) || wordml::is(s, n.tbl))) return {};
  // Its first (or last) paragraph in document order.
  const pugi::xpath_node_set ps = s.select_nodes((".//" + n.p).c_str());
  if (ps.empty()) return {};
  return is_start ? ps.first().node() : ps[ps.size() - 1].node();
}

// Where a mark stood before it was moved into a paragraph for a write.
struct MarkPlace {
  pugi::xml_node mark, parent, neighbour;  // a start's previous sibling, an end's next one
  bool is_start = false;
};

// Moves a mark outside paragraphs into `p`: a start to its front, an end to
// its back. Returns where it stood when that was inside a table (the write
// puts it back there, so a range that reached a cell's end still does).
std::optional<MarkPlace> move_into(const wordml::Names& n, pugi::xml_node mark, bool is_start,
                                   pugi::xml_node p) {
  if (wordml::ancestor(mark, n.p)) return std::nullopt;
  std::optional<MarkPlace> place;
  const pugi::xml_node parent = mark.parent();
  if (wordml::is(parent, n.tbl) || wordml::is(parent, n.tr) || wordml::ancestor(parent, n.tc))
    place = MarkPlace{mark, parent, is_start ? mark.previous_sibling() : mark.next_sibling(), is_start};
  if (is_start) {
    if (pugi::xml_node props = properties_of(p)) p.insert_move_after(mark, props);
    else p.prepend_move(mark);
  } else {
    p.append_move(mark);
  }
  return place;
}

void put_back(MarkPlace place) {
  if (place.is_start) {
    if (place.neighbour) place.parent.insert_move_after(place.mark, place.neighbour);
    else place.parent.prepend_move(place.mark);
  } else {
    if (place.neighbour) place.parent.insert_move_before(place.mark, place.neighbour);
    else place.parent.append_move(place.mark);
  }
}

// The first run in document order between `from` and `to` that `use` accepts.
template <class Accept>
pugi::xml_node first_run_between(const wordml::Names& n, pugi::xml_node from, pugi::xml_node to,
                                 Accept use) {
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
    if (wordml::is(cur, n.r) && use(cur)) return cur;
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

// A text form field's result becomes `piece`: the runs between its
// separate and end characters are replaced (a field without a result gets
// a separate character first). The new text keeps the old result's
// formatting, or the field's.
void write_field_result(DocumentTree& tree, const Field& field, TextView piece,
                        DocumentTree::MarkHolder& held) {
  const wordml::Names& n = tree.names;
  pugi::xml_node separate = field.separate;
  if (!separate) {
    separate = field.end.parent().insert_child_before(n.r.c_str(), field.end);
    separate.append_child(n.fldChar.c_str()).append_attribute(n.fldCharType.c_str()) = "separate";
  }
  pugi::xml_node rpr = field.begin.child(n.rPr.c_str());
  for (pugi::xml_node r = separate.next_sibling(); r && r != field.end; r = r.next_sibling())
    if (wordml::is(r, n.r)) {
      if (r.child(n.rPr.c_str())) rpr = r.child(n.rPr.c_str());
      break;
    }
  if (rpr) rpr = held.keep_copy(rpr);
  for (pugi::xml_node r = separate.next_sibling(); r && r != field.end;) {
    pugi::xml_node following = r.next_sibling();
    // Bookmark marks in the result stay where they are.
    if (!wordml::is(r, n.bookmarkStart) && !wordml::is(r, n.bookmarkEnd)) tree.remove(r, held);
    r = following;
  }
  insert_run(n, separate.parent(), separate, piece, rpr);
}

}  // namespace

Text read_bookmark(const DocumentTree& tree, const BookmarkMarks& marks) {
  return text_between(tree.names, marks.start, marks.end);
}

bool bookmark_inside_control(const DocumentTree& tree, const BookmarkMarks& marks) {
  for (pugi::xml_node c = marks.start.parent(); c; c = c.parent())
    if (wordml::is(c, tree.names.sdtContent)) return wordml::is_ancestor(c, marks.end);
  return false;
}

void write_bookmark(DocumentTree& tree, const BookmarkMarks& marks, TextView value, TextView name) {
  const wordml::Names& n = tree.names;
  pugi::xml_node start = marks.start, end = marks.end;
  std::vector<Text> pieces = paragraph_pieces(value);

  // Check everything before changing anything.
  pugi::xml_node p1 = paragraph_at(n, start, true), pk = paragraph_at(n, end, false);
  {
    const pugi::xml_node c = common_ancestor(start, end);
    if (!c) cannot_write(name, "书签已损坏");
    const auto a = chain_to(start, c), b = chain_to(end, c);
    if (!in_order(a.back(), b.back())) cannot_write(name, "书签的起点在终点之后");
    if (!p1 || !pk) cannot_write(name, "书签不在段落中");
    if (p1 != pk && p1.parent() != pk.parent())
      cannot_write(name, "书签跨越了表格单元格或内容控件的边界");
  }
  const FieldsInRange fields(n, tree.xml.document_element(), start, end);
  if (*fields.problem()) cannot_write(name, fields.problem());
  const Field* result_field = fields.result_field();
  if (result_field && pieces.size() > 1) {
    // A form field's result lies inside one paragraph: its paragraph marks
    // become line breaks, as in a control inside a paragraph.
    Text joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i ? Text(1, text::vt) : Text()) + pieces[i];
    pieces.assign(1, joined);
  }
  // Where the new text goes: after the start mark, or after the end of a
  // field the range starts in.
  pugi::xml_node anchor = fields.insert_after() ? fields.insert_after() : start;
  if (pieces.size() > 1 && anchor != start && anchor.parent() != p1)
    cannot_write(name, "书签位于超链接或内容控件中，不能写入段落标记");
  if (pieces.size() > 1 && anchor == start && wordml::ancestor(start, n.p) && start.parent() != p1)
    cannot_write(name, "书签位于超链接或内容控件中，不能写入段落标记");
  if (fields.any() && p1 != pk)
    for (pugi::xml_node between = p1.next_sibling(); between && between != pk; between = between.next_sibling())
      if (fields.holds_kept(between)) cannot_write(name, "书签中的域跨越了段落");
  const std::optional<MarkPlace> start_place = move_into(n, start, true, p1);
  const std::optional<MarkPlace> end_place = move_into(n, end, false, pk);
  auto restore_marks = [&] {
    if (start_place) put_back(*start_place);
    if (end_place) put_back(*end_place);
  };

  DocumentTree::MarkHolder held(tree);
  // The formatting of the replaced text (not of a field that stays), or of
  // the run before the bookmark.
  pugi::xml_node run = first_run_between(n, start, end, [&](const pugi::xml_node& r) { return !fields.keeps(r); });
  if (!run) run = run_before(n, start, p1);
  pugi::xml_node rpr;
  if (run && run.child(n.rPr.c_str())) rpr = held.keep_copy(run.child(n.rPr.c_str()));

  // Removes what the range held, but never a part of a field that stays.
  auto prune = [&](pugi::xml_node top) {
    std::vector<pugi::xml_node> todo{top};
    while (!todo.empty()) {
      const pugi::xml_node node = todo.back();
      todo.pop_back();
      if (fields.keeps(node)) continue;
      if (!fields.holds_kept(node)) {
        tree.remove(node, held);
        continue;
      }
      for (pugi::xml_node c = node.last_child(); c; c = c.previous_sibling())
        if (!wordml::is_property(c)) todo.push_back(c);
    }
  };
  // Remove the old content: right of the start's branch, left of the end's
  // branch, and everything between the two branches.
  const pugi::xml_node c = p1 == pk ? common_ancestor(start, end) : p1.parent();
  const auto a = chain_to(start, c), b = chain_to(end, c);
  auto remove_siblings = [&](pugi::xml_node from, bool forward, pugi::xml_node stop) {
    for (pugi::xml_node s = forward ? from.next_sibling() : from.previous_sibling(); s && s != stop;) {
      pugi::xml_node following = forward ? s.next_sibling() : s.previous_sibling();
      if (!wordml::is_property(s)) prune(s);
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

  if (result_field) {
    write_field_result(tree, *result_field, pieces.front(), held);
    held.put_back(start.parent(), start, end.parent(), end, DocumentTree::MarkHolder::Place::beside);
    restore_marks();
    return;
  }
  // Write the new text.
  pugi::xml_node last = insert_run(n, anchor.parent(), anchor, pieces.front(), rpr);
  pugi::xml_node para = p1;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    para = split_paragraph(n, para, last);
    last = insert_run(n, para, {}, pieces[i], rpr);
    if (!last) last = properties_of(para);
  }
  held.put_back(start.parent(), start, end.parent(), end, DocumentTree::MarkHolder::Place::beside);
  restore_marks();
}

}  // namespace document
