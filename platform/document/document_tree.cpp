#include "platform/document/document_tree.h"

#include <algorithm>
#include <unordered_set>

namespace document {
namespace {

std::string bookmark_key(std::string_view utf8) {
  std::string key(utf8);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

std::string child_val(const pugi::xml_node& sdt_pr, const std::string& child,
                      const std::string& val) {
  return sdt_pr.child(child.c_str()).attribute(val.c_str()).value();
}

// Visits every element under `root` in document order.
template <class F>
void for_each_element(pugi::xml_node root, F f) {
  for (pugi::xml_node n = root.first_child(); n;) {
    if (n.type() == pugi::node_element) f(n);
    if (n.first_child()) { n = n.first_child(); continue; }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }
}

}  // namespace

void DocumentTree::build_indexes() {
  pugi::xml_node root = xml.document_element();
  names = wordml::Names(&root);
  bookmarks_.clear();
  by_tag_.clear();
  by_alias_.clear();
  std::unordered_map<std::string, pugi::xml_node> open_starts;  // by w:id
  for_each_element(root, [&](pugi::xml_node n) {
    if (wordml::is(n, names.bookmarkStart)) {
      open_starts.emplace(n.attribute(names.id.c_str()).value(), n);
    } else if (wordml::is(n, names.bookmarkEnd)) {
      auto it = open_starts.find(n.attribute(names.id.c_str()).value());
      if (it == open_starts.end()) return;
      // The first bookmark of a name wins, as in Word.
      bookmarks_.emplace(bookmark_key(it->second.attribute(names.name.c_str()).value()),
                         BookmarkMarks{it->second, n});
      open_starts.erase(it);
    } else if (wordml::is(n, names.sdt)) {
      index_control(n);
    }
  });
  tables_stale_ = true;
}

void DocumentTree::index_control(pugi::xml_node sdt) {
  const pugi::xml_node pr = sdt.child(names.sdtPr.c_str());
  const std::string tag = child_val(pr, names.tag, names.val);
  const std::string alias = child_val(pr, names.alias, names.val);
  if (!tag.empty()) by_tag_.emplace(tag, sdt);
  if (!alias.empty()) by_alias_.emplace(alias, sdt);
}

const BookmarkMarks* DocumentTree::find_bookmark(text::TextView name) const {
  auto it = bookmarks_.find(bookmark_key(text::to_utf8(name)));
  return it == bookmarks_.end() ? nullptr : &it->second;
}

std::vector<text::Text> DocumentTree::bookmark_names() const {
  std::vector<text::Text> out;
  for_each_element(xml.document_element(), [&](pugi::xml_node n) {
    if (!wordml::is(n, names.bookmarkStart)) return;
    const char* name = n.attribute(names.name.c_str()).value();
    const BookmarkMarks* marks = find_bookmark(text::from_utf8(name));
    if (marks && marks->start == n) out.push_back(text::from_utf8(name));
  });
  return out;
}

pugi::xml_node DocumentTree::find_control(text::TextView name) const {
  const std::string key = text::to_utf8(name);
  if (auto it = by_tag_.find(key); it != by_tag_.end()) return it->second;
  if (auto it = by_alias_.find(key); it != by_alias_.end()) return it->second;
  return {};
}

std::vector<text::Text> DocumentTree::control_names() const {
  std::vector<text::Text> out;
  for_each_element(xml.document_element(), [&](pugi::xml_node n) {
    if (!wordml::is(n, names.sdt)) return;
    const pugi::xml_node pr = n.child(names.sdtPr.c_str());
    std::string name = child_val(pr, names.tag, names.val);
    if (name.empty()) name = child_val(pr, names.alias, names.val);
    if (!name.empty() && find_control(text::from_utf8(name)) == n)
      out.push_back(text::from_utf8(name));
  });
  return out;
}

const std::vector<pugi::xml_node>& DocumentTree::tables() {
  if (!tables_stale_) return tables_;
  // Top-level tables: in the body, also inside block-level controls and
  // custom XML, but not inside other tables.
  tables_ = wordml::wrapped_children(names, xml.document_element().child(names.body.c_str()), names.tbl);
  tables_stale_ = false;
  return tables_;
}

void DocumentTree::forget_controls_in(pugi::xml_node node) {
  auto forget = [&](pugi::xml_node sdt) {
    const pugi::xml_node pr = sdt.child(names.sdtPr.c_str());
    for (auto* map : {&by_tag_, &by_alias_}) {
      const std::string key = child_val(pr, map == &by_tag_ ? names.tag : names.alias, names.val);
      auto it = map->find(key);
      if (it != map->end() && it->second == sdt) map->erase(it);
    }
  };
  if (wordml::is(node, names.sdt)) forget(node);
  for_each_element(node, [&](pugi::xml_node n) {
    if (wordml::is(n, names.sdt)) forget(n);
    else if (wordml::is(n, names.tbl)) tables_stale_ = true;
  });
  if (wordml::is(node, names.tbl)) tables_stale_ = true;
}

void DocumentTree::remove(pugi::xml_node node, MarkHolder& held) {
  if (wordml::is(node, names.bookmarkStart) || wordml::is(node, names.bookmarkEnd)) {
    held.hold(node);
    return;
  }
  std::vector<pugi::xml_node> marks;
  for_each_element(node, [&](pugi::xml_node n) {
    if (wordml::is(n, names.bookmarkStart) || wordml::is(n, names.bookmarkEnd)) marks.push_back(n);
  });
  for (pugi::xml_node m : marks) held.hold(m);
  forget_controls_in(node);
  node.parent().remove_child(node);
}

DocumentTree::MarkHolder::MarkHolder(DocumentTree& tree)
    : tree_(tree), holder_(tree.xml.append_child("formdesk-held")) {}

DocumentTree::MarkHolder::~MarkHolder() {
  // Marks still held here mean an edit stopped half-way: the indexes must
  // not keep pointing at them.
  bool orphans = false;
  for (pugi::xml_node c : holder_.children())
    orphans = orphans || wordml::is(c, tree_.names.bookmarkStart) ||
              wordml::is(c, tree_.names.bookmarkEnd);
  tree_.xml.remove_child(holder_);
  if (orphans) tree_.build_indexes();
}

void DocumentTree::MarkHolder::hold(pugi::xml_node mark) { holder_.append_move(mark); }

pugi::xml_node DocumentTree::MarkHolder::keep_copy(pugi::xml_node rpr) {
  return holder_.append_copy(rpr);
}

void DocumentTree::MarkHolder::put_back(pugi::xml_node start_parent, pugi::xml_node after_start,
                                        pugi::xml_node end_parent, pugi::xml_node before_end, Place place) {
  const wordml::Names& n = tree_.names;
  std::unordered_set<std::string> ends_held;
  for (pugi::xml_node c : holder_.children())
    if (wordml::is(c, n.bookmarkEnd)) ends_held.insert(c.attribute(n.id.c_str()).value());
  std::vector<pugi::xml_node> front, back;
  for (pugi::xml_node c : holder_.children()) {
    if (wordml::is(c, n.bookmarkStart)) {
      const bool ends_here = ends_held.count(c.attribute(n.id.c_str()).value()) != 0;
      (place == Place::around || ends_here ? front : back).push_back(c);
    }
  }
  for (pugi::xml_node c : holder_.children())
    if (wordml::is(c, n.bookmarkEnd)) (place == Place::around ? back : front).push_back(c);
  pugi::xml_node at = after_start;
  for (pugi::xml_node m : front) {
    if (at) at = at.parent().insert_move_after(m, at);
    else at = start_parent.prepend_move(m);
  }
  for (pugi::xml_node m : back) {
    if (before_end) before_end.parent().insert_move_before(m, before_end);
    else end_parent.append_move(m);
  }
}

}  // namespace document
