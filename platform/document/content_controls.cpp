#include "platform/document/content_controls.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/document/range_text.h"
#include "platform/document/text_runs.h"

namespace document {
namespace {

bool holds_blocks(const wordml::Names& n, pugi::xml_node content) {
  for (pugi::xml_node c : content.children())
    if (wordml::is(c, n.p) || wordml::is(c, n.tbl)) return true;
  return false;
}

bool is_true(const char* v) {
  return std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0 || std::strcmp(v, "on") == 0;
}

char16_t state_glyph(const wordml::Names& n, pugi::xml_node checkbox, bool ticked) {
  pugi::xml_node state = checkbox.child((ticked ? n.checkedState : n.uncheckedState).c_str());
  const long code = std::strtol(state.attribute(n.w14_val.c_str()).value(), nullptr, 16);
  // Only a character XML can hold; anything else shows the usual box.
  if ((code >= 0x20 && code < 0xD800) || (code >= 0xE000 && code < 0xFFFE)) return static_cast<char16_t>(code);
  return ticked ? u'\u2612' : u'\u2610';
}

}  // namespace

ControlKind control_kind(const DocumentTree& tree, pugi::xml_node sdt) {
  const wordml::Names& n = tree.names;
  pugi::xml_node pr = sdt.child(n.sdtPr.c_str());
  if (pr.child(n.checkbox.c_str())) return ControlKind::checkbox;
  if (pr.child(n.text.c_str()) || pr.child(n.richText.c_str())) return ControlKind::label;
  // No type element at all: Word's rich text control, read as a label too.
  static const char* const typed[] = {"comboBox", "dropDownList", "date", "picture",
                                      "docPartObj", "docPartList", "equation", "citation",
                                      "bibliography", "group"};
  for (pugi::xml_node c : pr.children()) {
    const char* colon = std::strchr(c.name(), ':');
    const char* local = colon ? colon + 1 : c.name();
    for (const char* t : typed)
      if (std::strcmp(local, t) == 0) return ControlKind::other;
  }
  return ControlKind::label;
}

std::vector<pugi::xml_node> boxes_in_wrapper(const DocumentTree& tree, pugi::xml_node sdt) {
  const wordml::Names& n = tree.names;
  if (control_kind(tree, sdt) != ControlKind::label || sdt.child(n.sdtPr.c_str()).child(n.text.c_str()))
    return {};
  std::vector<pugi::xml_node> boxes;
  for (pugi::xpath_node inner : sdt.child(n.sdtContent.c_str()).select_nodes(
           (".//" + n.sdt + "[" + n.sdtPr + "/" + n.checkbox + "]").c_str()))
    boxes.push_back(inner.node());
  return boxes;
}

std::vector<pugi::xml_node> label_pieces(const DocumentTree& tree, pugi::xml_node sdt) {
  const wordml::Names& n = tree.names;
  std::vector<pugi::xml_node> pieces{sdt};
  auto names_of = [&](const pugi::xml_node& control) {
    const pugi::xml_node pr = control.child(n.sdtPr.c_str());
    return std::pair<std::string, std::string>(pr.child(n.tag.c_str()).attribute(n.val.c_str()).value(),
                                               pr.child(n.alias.c_str()).attribute(n.val.c_str()).value());
  };
  const auto [tag, alias] = names_of(sdt);
  if (!tag.empty() || alias.empty() || control_kind(tree, sdt) != ControlKind::label) return pieces;
  for (pugi::xml_node next = sdt.next_sibling(); wordml::is(next, n.sdt); next = next.next_sibling()) {
    const auto [next_tag, next_alias] = names_of(next);
    if (!next_tag.empty() || next_alias != alias || control_kind(tree, next) != ControlKind::label) break;
    pieces.push_back(next);
  }
  return pieces;
}

text::Text control_caption(const DocumentTree& tree, pugi::xml_node sdt) {
  // Of a label LibreOffice split up, the first piece holds the whole text;
  // the pieces after it repeat it.
  text::Text out = text_of(tree.names, sdt.child(tree.names.sdtContent.c_str()));
  // A block-level control's last paragraph mark (the end-of-cell mark when
  // the control fills a cell) is not part of the caption.
  if (out.ends_with(u"\r\a")) out.resize(out.size() - 2);
  else if (!out.empty() && out.back() == text::cr) out.pop_back();
  return out;
}

void set_control_caption(DocumentTree& tree, pugi::xml_node sdt, text::TextView caption) {
  const wordml::Names& n = tree.names;
  pugi::xml_node pr = sdt.child(n.sdtPr.c_str());
  pugi::xml_node content = sdt.child(n.sdtContent.c_str());
  if (!content) content = sdt.append_child(n.sdtContent.c_str());
  const bool blocks = holds_blocks(n, content);
  std::vector<text::Text> pieces = paragraph_pieces(caption);
  if (!blocks && pieces.size() > 1) {
    // No paragraph can stand inside a paragraph: the marks become line breaks.
    text::Text joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i) joined += text::vt;
      joined += pieces[i];
    }
    pieces.assign(1, joined);
  }

  DocumentTree::MarkHolder held(tree);
  // A label LibreOffice split up becomes one control again.
  const std::vector<pugi::xml_node> pieces_of_label = label_pieces(tree, sdt);
  for (std::size_t i = 1; i < pieces_of_label.size(); ++i) tree.remove(pieces_of_label[i], held);
  pugi::xml_node rpr;
  pugi::xml_node run = first_run_in(n, content);
  if (pugi::xml_node placeholder = pr.child(n.showingPlcHdr.c_str())) {
    // The placeholder's look is not the text's: the text takes the control's
    // own run formatting, or the placeholder run's without its style.
    pr.remove_child(placeholder);
    if (pugi::xml_node own = pr.child(n.rPr.c_str())) {
      rpr = held.keep_copy(own);
    } else if (run && run.child(n.rPr.c_str())) {
      rpr = held.keep_copy(run.child(n.rPr.c_str()));
      pugi::xml_node style = rpr.child(n.rStyle.c_str());
      if (style && tree.placeholder_style == style.attribute(n.val.c_str()).value()) rpr.remove_child(style);
      if (!rpr.first_child()) rpr = {};
    }
  } else if (run && run.child(n.rPr.c_str())) {
    rpr = held.keep_copy(run.child(n.rPr.c_str()));
  }
  if (pieces.front().find(text::vt) != text::Text::npos || pieces.front().find(text::lf) != text::Text::npos)
    if (pugi::xml_node t = pr.child(n.text.c_str()); t && !t.attribute(n.multiLine.c_str()))
      t.append_attribute(n.multiLine.c_str()) = "1";

  if (!blocks) {
    for (pugi::xml_node c = content.first_child(); c;) {
      pugi::xml_node following = c.next_sibling();
      tree.remove(c, held);
      c = following;
    }
    insert_run(n, content, {}, pieces.front(), rpr);
    held.put_back(content, {}, content, {});
    return;
  }
  fill_with_paragraphs(tree, content, pieces, rpr, held);
}

bool checkbox_value(const DocumentTree& tree, pugi::xml_node sdt) {
  const wordml::Names& n = tree.names;
  pugi::xml_node box = sdt.child(n.sdtPr.c_str()).child(n.checkbox.c_str());
  return is_true(box.child(n.checked.c_str()).attribute(n.w14_val.c_str()).value());
}

void set_checkbox_value(DocumentTree& tree, pugi::xml_node sdt, bool ticked) {
  const wordml::Names& n = tree.names;
  pugi::xml_node box = sdt.child(n.sdtPr.c_str()).child(n.checkbox.c_str());
  pugi::xml_node checked = box.child(n.checked.c_str());
  if (!checked) checked = box.prepend_child(n.checked.c_str());
  pugi::xml_attribute val = checked.attribute(n.w14_val.c_str());
  if (!val) val = checked.append_attribute(n.w14_val.c_str());
  val.set_value(ticked ? "1" : "0");

  // The glyph goes into the box's own glyph text: the text showing one of
  // its two states, else its first text (LibreOffice puts an empty run
  // before it). Other runs stay as they are.
  const text::Text glyph(1, state_glyph(n, box, ticked));
  pugi::xml_node content = sdt.child(n.sdtContent.c_str());
  if (!content) content = sdt.append_child(n.sdtContent.c_str());
  const text::Text states[] = {text::Text(1, state_glyph(n, box, true)), text::Text(1, state_glyph(n, box, false)),
                               u"\u2612", u"\u2610"};
  pugi::xml_node shown, first;
  for (pugi::xpath_node x : content.select_nodes((".//" + n.t).c_str())) {
    const text::Text t = text::from_utf8(x.node().child_value());
    if (!first && !t.empty()) first = x.node();
    if (std::find(std::begin(states), std::end(states), t) != std::end(states)) {
      shown = x.node();
      break;
    }
  }
  if (!shown) shown = first;
  if (shown) {
    shown.text().set(text::to_utf8(glyph).c_str());
    return;
  }
  pugi::xml_node parent = holds_blocks(n, content) ? content.child(n.p.c_str()) : content;
  if (!parent) parent = content.append_child(n.p.c_str());
  pugi::xml_node last_run;
  for (pugi::xml_node r : parent.children(n.r.c_str())) last_run = r;
  insert_run(n, parent, last_run, glyph, last_run ? last_run.child(n.rPr.c_str()) : pugi::xml_node());
}

namespace {

// `node` out of the tree; the bookmark marks in it stay where it was.
void remove_in_place(DocumentTree& tree, pugi::xml_node node) {
  const pugi::xml_node parent = node.parent(), before = node.previous_sibling(), after = node.next_sibling();
  DocumentTree::MarkHolder held(tree);
  tree.remove(node, held);
  held.put_back(parent, before, parent, after);
}

}  // namespace

void remove_control(DocumentTree& tree, pugi::xml_node sdt) {
  const wordml::Names& n = tree.names;
  const std::vector<pugi::xml_node> boxes = boxes_in_wrapper(tree, sdt);
  if (boxes.empty()) {
    for (pugi::xml_node piece : label_pieces(tree, sdt)) remove_in_place(tree, piece);
    return;
  }
  // LibreOffice's wrapper holds the whole paragraph (the box, its caption,
  // the bookmark beside it): the box goes, the rest stays where the wrapper
  // was.
  for (pugi::xml_node box : boxes) remove_in_place(tree, box);
  pugi::xml_node content = sdt.child(n.sdtContent.c_str());
  while (pugi::xml_node child = content.first_child()) sdt.parent().insert_move_before(child, sdt);
  remove_in_place(tree, sdt);
}

}  // namespace document
