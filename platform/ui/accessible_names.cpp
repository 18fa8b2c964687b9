#include "platform/ui/accessible_names.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ui {

namespace {

// Controls with no caption of their own, which a label names.
bool is_named_by_label(const Control* c) {
  return c->kind() == ControlKind::text_box || c->kind() == ControlKind::combo_box ||
         c->kind() == ControlKind::list_box;
}

bool is_entry(const Control* c) { return is_named_by_label(c) || c->kind() == ControlKind::tick_box; }

const Text* caption_of(const Control& c) {
  switch (c.kind()) {
    case ControlKind::label:
    case ControlKind::button:
    case ControlKind::frame: return &static_cast<const CaptionedControl&>(c).caption();
    case ControlKind::tick_box: return &static_cast<const TickBox&>(c).caption();
    default: return nullptr;
  }
}

// Visits every row of the form and of its frames, in layout order, with the
// row that follows it in the same layout (or nullptr).
void for_each_row(const Layout& layout, const std::function<void(const Row&, const Row*)>& visit) {
  const auto& rows = layout.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    visit(rows[i], i + 1 < rows.size() ? &rows[i + 1] : nullptr);
    for (Control* c : rows[i].items)
      if (c->kind() == ControlKind::frame) for_each_row(static_cast<Frame*>(c)->layout(), visit);
  }
}

Control* first_entry(const Row& row) {
  for (Control* c : row.items)
    if (is_entry(c)) return c;
  return nullptr;
}

// A caption ("编号：") names what follows it, never what stands before it.
bool ends_with_colon(const Label& label) {
  const Text s = text::trim(label.caption());
  return !s.empty() && (s.back() == u'：' || s.back() == u':');
}

// A label names the control right before it in the row (a unit: [1960] 年),
// else the next one after it (a prefix: 至 [2004], or a second caption in
// the row: [张三] 编号： [12345]); a row's caption names the row's first
// control; a label alone in its row names the row below. A label of
// punctuation alone (the "：" after "进站时间") names nothing: the row's
// caption goes on naming the row.
Control* buddy_in_row(const Row& row, const Row* next, const Label& label) {
  if (spoken_caption(label.caption()).empty()) return nullptr;
  if (row.caption == &label) return first_entry(row);
  const auto& items = row.items;
  for (std::size_t j = 0; j < items.size(); ++j) {
    if (items[j] != &label) continue;
    if (j > 0 && is_entry(items[j - 1]) && !ends_with_colon(label)) return items[j - 1];
    for (std::size_t k = j + 1; k < items.size(); ++k)
      if (is_entry(items[k])) return items[k];
    if (!first_entry(row) && next && !next->caption) return first_entry(*next);
    return nullptr;
  }
  return nullptr;
}

// The row `control` sits in.
const Row* row_of(const Form& form, const Control& control) {
  const Row* found = nullptr;
  for_each_row(form.layout(), [&](const Row& row, const Row*) {
    for (Control* c : row.items)
      if (c == &control && !found) found = &row;
  });
  return found;
}

// A caption of symbols alone ("↑") says nothing about what the button does.
bool is_wordless(TextView caption) {
  for (char16_t c : caption) {
    const bool ascii_word = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    const bool cjk = (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
    if (ascii_word || cjk) return false;
  }
  return true;
}

void append_part(Text& name, TextView part) {
  if (part.empty()) return;
  if (!name.empty()) name += u' ';
  name += part;
}

bool wide(char16_t c) { return c >= 0x80; }
bool space(char16_t c) { return c == u' ' || c == u'\u3000'; }

}  // namespace

Control* buddy_of(const Form& form, const Label& label) {
  Control* found = nullptr;
  for_each_row(form.layout(), [&](const Row& row, const Row* next) {
    if (!found) found = buddy_in_row(row, next, label);
  });
  return found;
}

Text accessible_name(const Form& form, const Control& control) {
  const Text* own = caption_of(control);
  const Row* row = row_of(form, control);
  // A continued row is named by the caption of the row it goes on with.
  const auto* row_caption = static_cast<const Label*>(form.layout().row_caption(control));
  if (auto cell = form.layout().grid_cell(control); cell && is_entry(&control)) {
    Text name;
    for (const Control* label : {cell->row_caption, cell->heading})
      if (label && label->kind() == ControlKind::label)
        append_part(name, spoken_caption(static_cast<const Label*>(label)->caption()));
    if (own) append_part(name, spoken_caption(*own));
    if (!name.empty()) return name;
  }
  if (control.kind() == ControlKind::tick_box) {
    Text name;
    if (row_caption) append_part(name, spoken_caption(row_caption->caption()));
    append_part(name, spoken_caption(*own));
    return name;
  }
  if (own) {
    // A button captioned with an ellipsis alone chooses what its row is for
    // ("文件路径：" [folder] […]): it is called after that.
    if (control.kind() == ControlKind::button && *own == u"\u2026" && row_caption)
      return u"选择" + spoken_caption(row_caption->caption());
    // A symbol button beside a field is heard with the field's caption ("设站单位 ↑").
    if (control.kind() == ControlKind::button && row_caption && is_wordless(*own)) {
      Text name = spoken_caption(row_caption->caption());
      append_part(name, spoken_caption(*own));
      return name;
    }
    return spoken_caption(*own);
  }
  if (!is_named_by_label(&control)) return {};

  // The labels that name it, in layout order; the row's caption comes first
  // unless the control has a label of its own in front of it.
  std::vector<const Label*> labels;
  bool has_prefix = false;
  for_each_row(form.layout(), [&](const Row& r, const Row* next) {
    bool before = true;
    auto consider = [&](const Control* c, bool is_caption) {
      if (c == &control) before = false;
      if (!c || c->kind() != ControlKind::label) return;
      const auto& label = static_cast<const Label&>(*c);
      if (buddy_in_row(r, next, label) != &control) return;
      labels.push_back(&label);
      if (!is_caption && before && &r == row) has_prefix = true;
    };
    consider(r.caption, true);
    for (const Control* c : r.items) consider(c, false);
  });
  // A label in front of an earlier control of the row goes on standing for
  // the row's caption after it: in "起止时间：" [2001] 年 [09] 月 至 [2005] 年
  // [07] 月 the end month is "至 月", not the start's "起止时间 月".
  const Label* leading = row_caption;
  if (row)
    for (auto it = row->items.begin(); it != row->items.end() && *it != &control; ++it) {
      if ((*it)->kind() != ControlKind::label) continue;
      const auto& label = static_cast<const Label&>(**it);
      const Control* buddy = buddy_in_row(*row, nullptr, label);
      if (buddy && std::find(it + 1, row->items.end(), buddy) != row->items.end()) leading = &label;
    }
  Text name;
  if (leading && !has_prefix && std::find(labels.begin(), labels.end(), leading) == labels.end())
    append_part(name, spoken_caption(leading->caption()));
  for (const Label* label : labels) append_part(name, spoken_caption(label->caption()));
  if (name.empty()) name = spoken_caption(form.caption());
  return name;
}

Text spoken_caption(TextView caption) {
  Text s = text::trim(caption);
  while (!s.empty() && (s.back() == u'：' || s.back() == u':' || space(s.back()))) s.pop_back();
  Text out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (space(s[i])) {
      std::size_t end = i;
      while (end < s.size() && space(s[end])) ++end;
      const bool between_wide = !out.empty() && wide(out.back()) && end < s.size() && wide(s[end]);
      if (!between_wide) out += u' ';
      i = end - 1;
      continue;
    }
    out += s[i];
  }
  return out;
}

}  // namespace ui
