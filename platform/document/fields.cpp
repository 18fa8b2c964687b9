#include "platform/document/fields.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace document {
namespace {

// The next node in document order below `root`, or null after the last.
pugi::xml_node next_in_order(pugi::xml_node n, const pugi::xml_node& root) {
  if (n.first_child()) return n.first_child();
  while (n && n != root && !n.next_sibling()) n = n.parent();
  if (!n || n == root) return {};
  return n.next_sibling();
}

// The run that holds a field character (Word always writes one of its own).
pugi::xml_node run_of(const wordml::Names& n, const pugi::xml_node& fld_char) {
  return wordml::is(fld_char.parent(), n.r) ? fld_char.parent() : fld_char;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::string Field::type() const {
  const std::size_t first = code.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = code.find_first_of(" \t\\", first);
  return upper(code.substr(first, last == std::string::npos ? std::string::npos : last - first));
}

bool Field::is_text_form_field() const { return type() == "FORMTEXT"; }

bool Field::is_form_field() const {
  const std::string t = type();
  return has_form_data || t == "FORMTEXT" || t == "FORMCHECKBOX" || t == "FORMDROPDOWN";
}

std::vector<Field> fields_of(const wordml::Names& n, pugi::xml_node root) {
  std::vector<Field> fields;
  std::vector<std::size_t> open;  // indexes into `fields`, innermost last
  for (pugi::xml_node c = root.first_child(); c; c = next_in_order(c, root)) {
    if (wordml::is(c, n.fldChar)) {
      const char* type = c.attribute(n.fldCharType.c_str()).value();
      if (std::strcmp(type, "begin") == 0) {
        Field f;
        f.begin = run_of(n, c);
        f.has_form_data = static_cast<bool>(c.child(n.ffData.c_str()));
        open.push_back(fields.size());
        fields.push_back(std::move(f));
      } else if (!open.empty() && std::strcmp(type, "separate") == 0) {
        fields[open.back()].separate = run_of(n, c);
      } else if (!open.empty() && std::strcmp(type, "end") == 0) {
        fields[open.back()].end = run_of(n, c);
        open.pop_back();
      }
    } else if (wordml::is(c, n.instrText) && !open.empty() && !fields[open.back()].separate) {
      fields[open.back()].code += c.child_value();
    }
  }
  return fields;
}

bool has_field_characters(const wordml::Names& n, pugi::xml_node from, pugi::xml_node to) {
  const pugi::xml_node root = from.root();
  for (pugi::xml_node c = next_in_order(from, root); c && c != to; c = next_in_order(c, root))
    if (wordml::is(c, n.fldChar)) return true;
  return false;
}

FieldsInRange::FieldsInRange(const wordml::Names& n, pugi::xml_node root, pugi::xml_node start,
                             pugi::xml_node end) {
  if (!has_field_characters(n, start, end)) return;

  // Number every node in document order, with the number of its last
  // descendant, so "inside the range" and "inside a field" are comparisons.
  {
    std::vector<pugi::xml_node> path;
    int number = 0;
    for (pugi::xml_node c = root.first_child(); c;) {
      order_[c.internal_object()] = {number++, 0};
      if (c.first_child()) {
        path.push_back(c);
        c = c.first_child();
        continue;
      }
      order_[c.internal_object()].second = number - 1;
      while (!c.next_sibling()) {
        if (path.empty()) { c = {}; break; }
        c = path.back();
        path.pop_back();
        order_[c.internal_object()].second = number - 1;
      }
      if (c) c = c.next_sibling();
    }
  }
  fields_ = fields_of(n, root);

  const int s = order(start), e = order(end);
  auto inside = [&](const pugi::xml_node& x) { return x && s < order(x) && order(x) < e; };
  int result_index = -1;
  int latest_end = -1;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const Field& f = fields_[i];
    const int touched = inside(f.begin) + inside(f.separate) + inside(f.end);
    if (touched == 0) continue;
    const int characters = 1 + (f.separate ? 1 : 0) + (f.end ? 1 : 0);
    if (touched == characters && f.end && !f.is_form_field()) continue;  // goes with the range
    kept_.push_back({order(f.begin), f.end ? last_inside(f.end) : INT_MAX});
    if (result_index < 0 && f.end && f.is_text_form_field()) result_index = static_cast<int>(i);
    if (order(f.begin) < s && (!f.end || order(f.end) > e)) {
      problem_ = "书签起止于同一个域的中间";  // no place in the range lies outside it
    } else if (f.end && order(f.end) < e && order(f.end) > latest_end) {
      // New text goes after the end of the last field that stays.
      latest_end = order(f.end);
      insert_after_ = f.end;
    }
  }
  if (result_index >= 0) {
    result_field_ = &fields_[static_cast<std::size_t>(result_index)];
    problem_ = "";
    if (result_field_->separate && result_field_->separate.parent() != result_field_->end.parent())
      problem_ = "文字型窗体域的结果跨越了段落";
  }
}

int FieldsInRange::order(const pugi::xml_node& node) const {
  auto it = order_.find(node.internal_object());
  return it == order_.end() ? -1 : it->second.first;
}

int FieldsInRange::last_inside(const pugi::xml_node& node) const {
  auto it = order_.find(node.internal_object());
  return it == order_.end() ? -1 : it->second.second;
}

bool FieldsInRange::keeps(const pugi::xml_node& node) const {
  const int at = order(node);
  if (at < 0) return false;
  return std::any_of(kept_.begin(), kept_.end(),
                     [&](const Span& k) { return k.first <= at && at <= k.last; });
}

bool FieldsInRange::holds_kept(const pugi::xml_node& node) const {
  const int first = order(node), last = last_inside(node);
  if (first < 0) return false;
  return std::any_of(kept_.begin(), kept_.end(),
                     [&](const Span& k) { return k.first <= last && first <= k.last; });
}

}  // namespace document
