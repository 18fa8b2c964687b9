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

void put_mark_back(MarkPlace place) {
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

// The paragraphs a range starts and ends in.
struct RangeParagraphs {
  pugi::xml_node first, last;
};

// Whether two paragraphs of different containers lie apart only by table
// structure: the way up from each to the element holding both passes
// cells, rows and tables alone.
bool apart_by_tables(const wordml::Names& n, const RangeParagraphs& paragraphs) {
  const pugi::xml_node c = common_ancestor(paragraphs.first, paragraphs.last);
  for (const pugi::xml_node& p : {paragraphs.first, paragraphs.last})
    for (pugi::xml_node x = p.parent(); x && x != c; x = x.parent())
      if (!wordml::is(x, n.tc) && !wordml::is(x, n.tr) && !wordml::is(x, n.tbl)) return false;
  return static_cast<bool>(c);
}

// Whether the range starts and ends in different cells, or on either side
// of a table's edge.
bool across_cells(const RangeParagraphs& paragraphs) {
  return paragraphs.first.parent() != paragraphs.last.parent();
}

// Refuses a range whose marks are broken, out of order, outside paragraphs
// or on either side of a control's edge.
RangeParagraphs check_range(const wordml::Names& n, const BookmarkMarks& marks, TextView name) {
  const RangeParagraphs paragraphs{paragraph_at(n, marks.start, true), paragraph_at(n, marks.end, false)};
  const pugi::xml_node c = common_ancestor(marks.start, marks.end);
  if (!c) cannot_write(name, "书签已损坏");
  const auto a = chain_to(marks.start, c), b = chain_to(marks.end, c);
  if (!in_order(a.back(), b.back())) cannot_write(name, "书签的起点在终点之后");
  if (!paragraphs.first || !paragraphs.last) cannot_write(name, "书签不在段落中");
  if (across_cells(paragraphs) && !apart_by_tables(n, paragraphs))
    cannot_write(name, "书签跨越了内容控件的边界");
  return paragraphs;
}

// What a write puts where: the new text goes right after `anchor`, one
// piece per paragraph. `inline_control`: the range fills a rich-text control
// that stands alone in its paragraph, which becomes the block control around
// that paragraph so that paragraphs can be written in it.
struct WriteRoute {
  pugi::xml_node anchor;
  std::vector<Text> pieces;
  pugi::xml_node inline_control;
};

// The control whose content holds both marks, when it is a rich-text
// control inside paragraph `p` with nothing but bookmark marks beside it
// (LibreOffice saves a block-level control that fills a cell that way).
pugi::xml_node inline_control_alone(const wordml::Names& n, const BookmarkMarks& marks, pugi::xml_node p) {
  const pugi::xml_node content = marks.start.parent();
  if (!wordml::is(content, n.sdtContent) || marks.end.parent() != content) return {};
  const pugi::xml_node sdt = content.parent();
  if (sdt.parent() != p || sdt.child(n.sdtPr.c_str()).child(n.text.c_str())) return {};
  for (pugi::xml_node c = content.first_child(); c; c = c.next_sibling())
    if (!wordml::is(c, n.r) && !wordml::is(c, n.bookmarkStart) && !wordml::is(c, n.bookmarkEnd)) return {};
  for (pugi::xml_node c = p.first_child(); c; c = c.next_sibling())
    if (c != sdt && !wordml::is(c, n.pPr) && !wordml::is(c, n.bookmarkStart) && !wordml::is(c, n.bookmarkEnd))
      return {};
  return sdt;
}

// The inline control becomes the block control around its paragraph: its
// content goes where it stood, and the paragraph into it. The nodes stay
// the same, so the indexes keep finding them.
void make_block_control(const wordml::Names& n, pugi::xml_node sdt, pugi::xml_node p) {
  pugi::xml_node content = sdt.child(n.sdtContent.c_str());
  while (pugi::xml_node c = content.first_child()) p.insert_move_before(c, sdt);
  p.parent().insert_move_before(sdt, p);
  content.append_move(p);
}

// Refuses a text the range cannot take without breaking a field, a
// hyperlink or a control; says where the text goes otherwise.
WriteRoute check_text_fits(const wordml::Names& n, const BookmarkMarks& marks,
                           const RangeParagraphs& paragraphs, const FieldsInRange& fields,
                           TextView value, TextView name) {
  const pugi::xml_node start = marks.start, p1 = paragraphs.first, pk = paragraphs.last;
  if (*fields.problem()) cannot_write(name, fields.problem());
  WriteRoute route{fields.insert_after() ? fields.insert_after() : start, paragraph_pieces(value), {}};
  std::vector<Text>& pieces = route.pieces;
  if (fields.result_field() && pieces.size() > 1) {
    // A form field's result lies inside one paragraph: its paragraph marks
    // become line breaks, as in a control inside a paragraph.
    Text joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) joined += (i ? Text(1, text::vt) : Text()) + pieces[i];
    pieces.assign(1, joined);
  }
  // The anchor is the start mark, or the end of a field the range starts in.
  const pugi::xml_node anchor = route.anchor;
  if (pieces.size() > 1 && anchor != start && anchor.parent() != p1)
    cannot_write(name, "书签位于超链接或内容控件中，不能写入段落标记");
  if (pieces.size() > 1 && anchor == start && wordml::ancestor(start, n.p) && start.parent() != p1) {
    route.inline_control = inline_control_alone(n, marks, p1);
    if (!route.inline_control) cannot_write(name, "书签位于超链接或内容控件中，不能写入段落标记");
  }
  if (fields.any() && p1 != pk)
    for (pugi::xml_node between = p1.next_sibling(); between && between != pk; between = between.next_sibling())
      if (fields.holds_kept(between)) cannot_write(name, "书签中的域跨越了段落");
  return route;
}

// Marks that stand outside paragraphs (at cell, row or table level) move
// into the paragraphs they touch for the write, and back afterwards.
class MarksInParagraphs {
 public:
  MarksInParagraphs(const wordml::Names& n, const BookmarkMarks& marks, const RangeParagraphs& paragraphs)
      : start_(move_into(n, marks.start, true, paragraphs.first)),
        end_(move_into(n, marks.end, false, paragraphs.last)) {}
  void put_back() const {
    if (start_) put_mark_back(*start_);
    if (end_) put_mark_back(*end_);
  }

 private:
  std::optional<MarkPlace> start_, end_;
};

// The formatting of the replaced text (not of a field that stays), or of
// the run before the bookmark.
pugi::xml_node formatting_to_keep(const wordml::Names& n, const BookmarkMarks& marks,
                                  const RangeParagraphs& paragraphs, const FieldsInRange& fields,
                                  DocumentTree::MarkHolder& held) {
  pugi::xml_node run =
      first_run_between(n, marks.start, marks.end, [&](const pugi::xml_node& r) { return !fields.keeps(r); });
  if (!run) run = run_before(n, marks.start, paragraphs.first);
  if (run && run.child(n.rPr.c_str())) return held.keep_copy(run.child(n.rPr.c_str()));
  return {};
}

// Removes `top` with what it holds, but never a part of a field that stays.
void prune(DocumentTree& tree, pugi::xml_node top, const FieldsInRange& fields, DocumentTree::MarkHolder& held) {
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
}

// Removes the old content: right of the start's branch, left of the end's
// branch, and everything between the two branches.
void remove_range(DocumentTree& tree, const BookmarkMarks& marks, const RangeParagraphs& paragraphs,
                  const FieldsInRange& fields, DocumentTree::MarkHolder& held) {
  const pugi::xml_node c = paragraphs.first == paragraphs.last ? common_ancestor(marks.start, marks.end)
                                                               : paragraphs.first.parent();
  const auto a = chain_to(marks.start, c), b = chain_to(marks.end, c);
  auto remove_siblings = [&](pugi::xml_node from, bool forward, pugi::xml_node stop) {
    for (pugi::xml_node s = forward ? from.next_sibling() : from.previous_sibling(); s && s != stop;) {
      pugi::xml_node following = forward ? s.next_sibling() : s.previous_sibling();
      if (!wordml::is_property(s)) prune(tree, s, fields, held);
      s = following;
    }
  };
  for (std::size_t i = 0; i + 1 < a.size(); ++i) remove_siblings(a[i], true, {});
  for (std::size_t i = 0; i + 1 < b.size(); ++i) remove_siblings(b[i], false, {});
  remove_siblings(a.back(), true, b.back());
}

// The paragraphs join: the end's paragraph hands its remaining content (and
// a section break its mark carried) to the start's and goes.
void join_paragraphs(const wordml::Names& n, pugi::xml_node p1, pugi::xml_node pk) {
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

// Where written text ends: after `last` in `paragraph`, or at its front
// when `last` is null.
struct TextEnd {
  pugi::xml_node paragraph, last;
};

// Writes the new text after the route's anchor in `p1`, splitting the
// paragraph for every further piece.
TextEnd write_pieces(const wordml::Names& n, const WriteRoute& route, pugi::xml_node p1, pugi::xml_node rpr) {
  pugi::xml_node last = insert_run(n, route.anchor.parent(), route.anchor, route.pieces.front(), rpr);
  pugi::xml_node para = p1;
  for (std::size_t i = 1; i < route.pieces.size(); ++i) {
    para = split_paragraph(n, para, last);
    last = insert_run(n, para, {}, route.pieces[i], rpr);
    if (!last) last = properties_of(para);
  }
  return {para, last};
}

// A cell the range covers whole keeps its properties and one paragraph (its
// last, with that paragraph's properties): a cell must end with one.
void empty_cell(DocumentTree& tree, pugi::xml_node tc, DocumentTree::MarkHolder& held) {
  const wordml::Names& n = tree.names;
  pugi::xml_node keep = tc.last_child();
  if (!wordml::is(keep, n.p)) keep = tc.append_child(n.p.c_str());
  for (pugi::xml_node c = tc.first_child(); c != keep;) {
    const pugi::xml_node following = c.next_sibling();
    if (!wordml::is_property(c)) tree.remove(c, held);
    c = following;
  }
  for (pugi::xml_node c = keep.first_child(); c;) {
    const pugi::xml_node following = c.next_sibling();
    if (!wordml::is_property(c)) tree.remove(c, held);
    c = following;
  }
}

// Removes what the range covers whole beside its way through a table: a
// paragraph, or a table it covers whole, goes; the rows and cells of a table
// it starts or ends in stay, emptied, so that the table keeps its shape.
void clear_covered(DocumentTree& tree, pugi::xml_node node, DocumentTree::MarkHolder& held) {
  const wordml::Names& n = tree.names;
  if (wordml::is_property(node)) return;
  if (wordml::is(node, n.tc)) {
    empty_cell(tree, node, held);
  } else if (wordml::is(node, n.tr)) {
    for (pugi::xml_node c = node.first_child(); c;) {
      const pugi::xml_node following = c.next_sibling();
      clear_covered(tree, c, held);
      c = following;
    }
  } else {
    tree.remove(node, held);
  }
}

// A range that starts and ends in different cells, or on either side of a
// table's edge, is written as Word writes it: the text goes where the range
// starts, everything else the range covers is removed (see clear_covered),
// and the range closes around the new text, its end right after it.
void write_across_cells(DocumentTree& tree, const BookmarkMarks& marks, const RangeParagraphs& paragraphs,
                        const FieldsInRange& fields, const WriteRoute& route) {
  const wordml::Names& n = tree.names;
  move_into(n, marks.start, true, paragraphs.first);
  move_into(n, marks.end, false, paragraphs.last);
  DocumentTree::MarkHolder held(tree);
  const pugi::xml_node rpr = formatting_to_keep(n, marks, paragraphs, fields, held);
  const pugi::xml_node c = common_ancestor(paragraphs.first, paragraphs.last);
  const auto a = chain_to(marks.start, c), b = chain_to(marks.end, c);
  // Below the two paragraphs the siblings are paragraph content, which
  // goes; above them, blocks (see clear_covered).
  auto clear_siblings = [&](pugi::xml_node from, bool forward, const pugi::xml_node& stop, bool in_paragraph) {
    for (pugi::xml_node s = forward ? from.next_sibling() : from.previous_sibling(); s && s != stop;) {
      const pugi::xml_node following = forward ? s.next_sibling() : s.previous_sibling();
      if (wordml::is_property(s)) {
      } else if (in_paragraph) {
        prune(tree, s, fields, held);
      } else {
        clear_covered(tree, s, held);
      }
      s = following;
    }
  };
  auto clear_along = [&](const std::vector<pugi::xml_node>& chain, const pugi::xml_node& p, bool forward) {
    bool in_paragraph = true;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      if (chain[i] == p) in_paragraph = false;
      clear_siblings(chain[i], forward, {}, in_paragraph);
    }
  };
  clear_along(a, paragraphs.first, true);
  clear_along(b, paragraphs.last, false);
  clear_siblings(a.back(), true, b.back(), false);
  TextEnd end = write_pieces(n, route, paragraphs.first, rpr);
  if (end.last) end.last.parent().insert_move_after(marks.end, end.last);
  else end.paragraph.prepend_move(marks.end);
  held.put_back(marks.start.parent(), marks.start, marks.end.parent(), marks.end,
                DocumentTree::MarkHolder::Place::beside);
}

}  // namespace

Text read_bookmark(const DocumentTree& tree, const BookmarkMarks& marks) {
  return text_between(tree.names, marks.start, marks.end);
}

namespace {

std::vector<pugi::xml_node> runs_between(const wordml::Names& n, const BookmarkMarks& marks) {
  std::vector<pugi::xml_node> runs;
  const auto any = [](const pugi::xml_node&) { return true; };
  for (pugi::xml_node r = first_run_between(n, marks.start, marks.end, any); r;
       r = first_run_between(n, r, marks.end, any))
    runs.push_back(r);
  return runs;
}

bool is_mark(const wordml::Names& n, const pugi::xml_node& node) {
  return wordml::is(node, n.bookmarkStart) || wordml::is(node, n.bookmarkEnd);
}

}  // namespace

bool bookmark_hidden(const DocumentTree& tree, const BookmarkMarks& marks) {
  const wordml::Names& n = tree.names;
  const std::vector<pugi::xml_node> runs = runs_between(n, marks);
  return !runs.empty() && std::all_of(runs.begin(), runs.end(), [&](const pugi::xml_node& r) {
    return static_cast<bool>(r.child(n.rPr.c_str()).child(n.vanish.c_str()));
  });
}

bool hide_bookmark(DocumentTree& tree, const BookmarkMarks& marks) {
  const wordml::Names& n = tree.names;
  const std::vector<pugi::xml_node> runs = runs_between(n, marks);
  bool changed = false;
  for (pugi::xml_node r : runs) {
    pugi::xml_node rpr = r.child(n.rPr.c_str());
    if (!rpr) rpr = r.prepend_child(n.rPr.c_str());
    if (rpr.child(n.vanish.c_str())) continue;
    rpr.append_child(n.vanish.c_str());
    changed = true;
  }
  if (!runs.empty()) return changed;
  // Nothing but marks between the two: they move behind the marks beside
  // them and between them (another empty bookmark LibreOffice wrote
  // around the same place), the hidden run between them.
  pugi::xml_node parent = marks.start.parent();
  if (marks.end.parent() != parent || !wordml::is(parent, n.p)) return false;
  for (pugi::xml_node s = marks.start; s != marks.end; s = s.next_sibling())
    if (!s || !is_mark(n, s)) return false;
  pugi::xml_node last = marks.end;
  while (is_mark(n, last.next_sibling())) last = last.next_sibling();
  if (last != marks.end || marks.start.next_sibling() != marks.end) {
    parent.insert_move_after(marks.start, last);
    parent.insert_move_after(marks.end, marks.start);
  }
  pugi::xml_node run = parent.insert_child_after(n.r.c_str(), marks.start);
  run.append_child(n.rPr.c_str()).append_child(n.vanish.c_str());
  return true;
}

bool bookmark_inside_control(const DocumentTree& tree, const BookmarkMarks& marks) {
  for (pugi::xml_node c = marks.start.parent(); c; c = c.parent())
    if (wordml::is(c, tree.names.sdtContent)) return wordml::is_ancestor(c, marks.end);
  return false;
}

std::vector<pugi::xml_node> controls_holding(const DocumentTree& tree, const BookmarkMarks& marks) {
  std::vector<pugi::xml_node> controls;
  for (const pugi::xml_node& mark : {marks.start, marks.end})
    for (pugi::xml_node c = mark.parent(); c; c = c.parent())
      if (wordml::is(c, tree.names.sdtContent) && std::find(controls.begin(), controls.end(), c.parent()) == controls.end())
        controls.push_back(c.parent());
  return controls;
}

void write_bookmark(DocumentTree& tree, const BookmarkMarks& marks, TextView value, TextView name) {
  const wordml::Names& n = tree.names;
  // Check everything before changing anything.
  const RangeParagraphs paragraphs = check_range(n, marks, name);
  const FieldsInRange fields(n, tree.xml.document_element(), marks.start, marks.end);
  const WriteRoute route = check_text_fits(n, marks, paragraphs, fields, value, name);
  if (across_cells(paragraphs)) {
    // A field across cells is broken already; its pieces are not ours to move.
    if (fields.any()) cannot_write(name, "书签跨越了表格单元格，其中的域不能拆开");
    write_across_cells(tree, marks, paragraphs, fields, route);
    return;
  }
  if (route.inline_control) make_block_control(n, route.inline_control, paragraphs.first);

  MarksInParagraphs moved(n, marks, paragraphs);
  DocumentTree::MarkHolder held(tree);
  const pugi::xml_node rpr = formatting_to_keep(n, marks, paragraphs, fields, held);
  remove_range(tree, marks, paragraphs, fields, held);
  if (paragraphs.first != paragraphs.last) join_paragraphs(n, paragraphs.first, paragraphs.last);
  if (fields.result_field()) write_field_result(tree, *fields.result_field(), route.pieces.front(), held);
  else if (value.empty() && rpr && rpr.child(n.vanish.c_str()))
    // A hidden bookmark emptied keeps one empty hidden run: it still reads
    // as hidden, and what is written into it later stays hidden too.
    route.anchor.parent().insert_child_after(n.r.c_str(), route.anchor).append_copy(rpr);
  else write_pieces(n, route, paragraphs.first, rpr);
  held.put_back(marks.start.parent(), marks.start, marks.end.parent(), marks.end,
                DocumentTree::MarkHolder::Place::beside);
  moved.put_back();
}

}  // namespace document
