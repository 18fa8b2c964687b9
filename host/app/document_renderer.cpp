#include "host/app/document_renderer.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "host/app/area_captions.h"
#include "host/app/font_choice.h"
#include "host/app/format_values.h"
#include "host/app/renderer.h"
#include "platform/document/wordml.h"

namespace host {

namespace rendering {

namespace wordml = document::wordml::any_prefix;

namespace {

using wordml::attr;
using wordml::child;
using wordml::int_attr;
using wordml::is;

QString text_of(const char* utf8) { return QString::fromUtf8(utf8); }

QTextCharFormat char_format(const RunProps& p) {
  QTextCharFormat f;
  if (p.bold) f.setFontWeight(*p.bold ? QFont::Bold : QFont::Normal);
  if (p.italic) f.setFontItalic(*p.italic);
  if (p.underline) f.setFontUnderline(*p.underline);
  if (p.strike) f.setFontStrikeOut(*p.strike);
  if (p.point_size) f.setFontPointSize(*p.point_size);
  if (p.color) f.setForeground(*p.color);
  if (p.background) f.setBackground(*p.background);
  if (p.latin_font || p.east_asian_font)
    f.setFontFamilies(font_families(p.latin_font.value_or(""), p.east_asian_font.value_or("")));
  return f;
}

// --- how clickable areas look ---

const QColor control_text(0x0b, 0x4f, 0xb3);
const QColor control_back(0xe6, 0xef, 0xff);
const QColor free_text_back(0xff, 0xf8, 0xdc);
const QString control_placeholder = QStringLiteral("\u3000\u3000\u3000\u3000");
const QString free_text_placeholder = QStringLiteral("（单击此处输入）");
const QString picture_note = QStringLiteral("〔图片：打印预览中可以看到〕");
const QString header_footer_note = QStringLiteral("此视图不显示页眉和页脚，打印预览（文件菜单）中可以看到它们。");
const QColor note_color(0x70, 0x70, 0x70);
const QString box_ticked = QStringLiteral("\u2612");
const QString box_empty = QStringLiteral("\u2610");

}  // namespace

RenderedDocument Renderer::run(const pugi::xml_document& main_part) {
  result_.text = std::make_unique<QTextDocument>();
  QTextDocument& doc = *result_.text;
  const RunProps defaults = styles_.paragraph_runs({});
  QFont font;
  font.setFamilies(font_families(defaults.latin_font.value_or("Times New Roman"),
                                 defaults.east_asian_font.value_or("SimSun")));
  font.setPointSizeF(defaults.point_size.value_or(10.5));
  doc.setDefaultFont(font);
  doc.setDocumentMargin(view_margin);
  doc.setUndoRedoEnabled(false);
  cursor_ = QTextCursor(&doc);
  cursor_.beginEditBlock();
  const pugi::xml_node body = child(child(main_part, "document"), "body");
  page_setup(body);
  blocks(body);
  checkbox_captions();
  cursor_.endEditBlock();
  apply_row_heights();
  return std::move(result_);
}

void Renderer::blocks(const pugi::xml_node& container) {
  const Nesting nesting(depth_);
  if (nesting.too_deep()) return;
  for (pugi::xml_node n = container.first_child(); n; n = n.next_sibling()) {
    if (is(n, "p")) paragraph(n);
    else if (is(n, "tbl")) table(n);
    else if (is(n, "sdt")) control(n, [this](const pugi::xml_node& c) { blocks(c); });
    else if (is(n, "customXml") || is(n, "ins") || is(n, "smartTag")) blocks(n);
    else if (is(n, "bookmarkStart") || is(n, "bookmarkEnd")) bookmark(n);
  }
}

void Renderer::paragraph(const pugi::xml_node& p) {
  if (in_macro_warning_) {
    // A line of the warning: no line of its own (anything after the
    // warning's end joins the line before).
    inlines(p);
    return;
  }
  const pugi::xml_node props = child(p, "pPr");
  const char* style_id = attr(child(props, "pStyle"), "val");
  const std::string style = style_id ? style_id : "";
  ParagraphProps para = styles_.paragraph(style);
  para.apply(ParagraphProps::read(props));
  paragraph_runs_ = styles_.paragraph_runs(style);

  QTextBlockFormat format;
  format.setAlignment(para.alignment.value_or(Qt::AlignLeft));
  format.setTopMargin(para.space_before_pt.value_or(0));
  format.setBottomMargin(para.space_after_pt.value_or(2));
  if (para.first_line_indent_pt) format.setTextIndent(*para.first_line_indent_pt);
  if (fresh_block_) cursor_.setBlockFormat(format);
  else cursor_.insertBlock(format);
  fresh_block_ = false;
  const std::size_t areas_before = result_.areas.size();
  inlines(p);
  if (cells_.empty() && controls_.empty()) {
    const QString text = plain_caption(cursor_.block().text());
    const bool plain = result_.areas.size() == areas_before;
    if (para.outline_level) heading_ = text;
    else if (!text.isEmpty() && plain) last_paragraph_ = text;
    previous_paragraph_ = plain && !para.outline_level ? text : QString();
  }
}

void Renderer::inlines(const pugi::xml_node& container) {
  const Nesting nesting(depth_);
  if (nesting.too_deep()) return;
  for (pugi::xml_node n = container.first_child(); n; n = n.next_sibling()) {
    if (is(n, "r")) run(n);
    else if (is(n, "sdt")) control(n, [this](const pugi::xml_node& c) { inlines(c); });
    else if (is(n, "hyperlink") || is(n, "smartTag") || is(n, "ins") || is(n, "customXml") ||
             is(n, "fldSimple"))
      inlines(n);
    else if (is(n, "bookmarkStart") || is(n, "bookmarkEnd")) bookmark(n);
  }
}

void Renderer::run(const pugi::xml_node& r) {
  const pugi::xml_node props = child(r, "rPr");
  const RunProps run_props = props_of_run(props);
  if (run_props.hidden.value_or(false)) return;
  const QTextCharFormat format = char_format(run_props);
  for (pugi::xml_node n = r.first_child(); n; n = n.next_sibling()) {
    if (is(n, "fldChar")) field_char(attr(n, "fldCharType"));
    if (!field_result_shown()) continue;
    if (is(n, "t")) insert(text_of(n.child_value()), format);
    else if (is(n, "tab")) insert(QStringLiteral("\t"), format);
    else if (is(n, "br") || is(n, "cr")) insert(QString(QChar::LineSeparator), format);
    else if (is(n, "noBreakHyphen")) insert(QStringLiteral("-"), format);
    else if (is(n, "drawing") || is(n, "pict") || is(n, "object")) picture(format);
    else if (is(n, "sym")) {
      bool ok = false;
      const uint code = QString::fromLatin1(attr(n, "char") ? attr(n, "char") : "").toUInt(&ok, 16);
      // Symbol fonts map their glyphs to U+F0xx; those have no meaning here.
      if (ok && code >= 0x20 && (code < 0xF000 || code > 0xF0FF)) insert(QChar(code), format);
    }
  }
}

RunProps Renderer::props_of_run(const pugi::xml_node& props) const {
  RunProps p = paragraph_runs_;
  if (const char* style = attr(child(props, "rStyle"), "val")) p.apply(styles_.character(style));
  p.apply(RunProps::read(props));
  return p;
}

void Renderer::field_char(const char* type) {
  if (!type) return;
  const std::string_view t(type);
  if (t == "begin") {
    fields_.push_back(false);
    ++fields_in_code_;
  } else if (t == "separate" && !fields_.empty() && !fields_.back()) {
    fields_.back() = true;
    --fields_in_code_;
  } else if (t == "end" && !fields_.empty()) {
    if (!fields_.back()) --fields_in_code_;
    fields_.pop_back();
  }
}

void Renderer::insert(const QString& s, QTextCharFormat format) {
  if (s.isEmpty() || in_macro_warning_) return;
  if (!controls_.empty()) {
    OpenControl& c = controls_.back();
    if (c.link.kind == FormLink::Kind::checkbox) return;  // drawn as a box instead
    if (c.active) style_area(format, c.link);
    if (c.chars == 0) c.start = cursor_.position();
    c.chars += static_cast<int>(s.size());
  }
  cursor_.insertText(s, format);
}

void Renderer::style_area(QTextCharFormat& format, const FormLink& link) {
  format.setAnchor(true);
  format.setAnchorHref(to_url(link).toString());
  switch (link.kind) {
    case FormLink::Kind::free_text:
      format.setBackground(free_text_back);
      break;
    case FormLink::Kind::checkbox:
      format.setForeground(control_text);
      format.setFontUnderline(false);
      break;
    case FormLink::Kind::control:
      format.setForeground(control_text);
      format.setBackground(control_back);
      format.setFontUnderline(true);
      break;
  }
}

void Renderer::bookmark(const pugi::xml_node& n) {
  const char* id = attr(n, "id");
  if (!id) return;
  if (is(n, "bookmarkStart")) {
    const char* name = attr(n, "name");
    if (!name || !*name) return;
    const QString q = text_of(name);
    if (q == macro_warning_bookmark) in_macro_warning_ = true;
    open_bookmarks_.emplace(id, q);
    result_.bookmarks[q] = TextRange{cursor_.position(), cursor_.position()};
    return;
  }
  if (const auto it = open_bookmarks_.find(id); it != open_bookmarks_.end()) {
    if (it->second == macro_warning_bookmark) in_macro_warning_ = false;
    result_.bookmarks[it->second].end = cursor_.position();
    open_bookmarks_.erase(it);
  }
}

void Renderer::control(const pugi::xml_node& sdt,
                       const std::function<void(const pugi::xml_node&)>& render_content) {
  const pugi::xml_node content = child(sdt, "sdtContent");
  const std::optional<FormLink> link = classify(sdt);
  if (!link) {
    render_content(content);
    return;
  }
  if (link->kind != FormLink::Kind::free_text && !controls_.empty() &&
      controls_.back().link.kind == FormLink::Kind::free_text) {
    // A control inside a free-text area stays part of that area.
    render_content(content);
    return;
  }
  const bool active = link->kind != FormLink::Kind::control || !options_.control_acts ||
                      options_.control_acts(link->name);
  controls_.push_back(OpenControl{*link, active, cursor_.position(), 0});
  render_content(content);
  OpenControl open = controls_.back();
  controls_.pop_back();
  if (open.link.kind == FormLink::Kind::checkbox) {
    const pugi::xml_node box = child(child(sdt, "sdtPr"), "checkbox");
    const int ticked = int_attr(child(box, "checked"), "val", 0);
    const RunProps props = props_of_run(first_run_props(content));
    QTextCharFormat format = char_format(props);
    style_area(format, open.link);
    format.setFontPointSize(props.point_size.value_or(10.5) * 1.3);  // the box glyph runs small
    // The box glyph is drawn from a font that has it, whatever the run names.
    format.setFontFamilies(font_families("DejaVu Sans", props.east_asian_font.value_or("")));
    if (fresh_block_) paragraph_for_inline();
    open.start = cursor_.position();
    cursor_.insertText(ticked ? box_ticked : box_empty, format);
  } else if (open.chars == 0) {
    // An empty area still needs something to click.
    QTextCharFormat format = char_format(props_of_run(first_run_props(content)));
    if (open.active) style_area(format, open.link);
    if (fresh_block_) paragraph_for_inline();
    open.start = cursor_.position();
    cursor_.insertText(open.link.kind == FormLink::Kind::free_text ? free_text_placeholder
                                                                    : control_placeholder,
                       format);
  }
  add_area(open);
}

void Renderer::add_area(const OpenControl& open) {
  ClickableArea area{open.link, TextRange{open.start, cursor_.position()}, {}, open.active};
  if (cells_.empty()) {
    const QTextBlock block = result_.text->findBlock(open.start);
    area.caption = plain_caption(block.text().left(open.start - block.position()));
    // An area on its own (a free-text area) under a paragraph that names it.
    if (area.caption.isEmpty()) area.caption = previous_paragraph_;
    if (area.caption.isEmpty()) area.caption = section();
    area_cells_.push_back(CellPlace{});
  } else {
    area_cells_.push_back(cells_.back());
  }
  result_.areas.push_back(std::move(area));
}

void Renderer::checkbox_captions() {
  auto& areas = result_.areas;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (areas[i].link.kind != FormLink::Kind::checkbox) continue;
    const QTextBlock block = result_.text->findBlock(areas[i].range.end);
    int end = block.position() + block.length() - 1;
    if (i + 1 < areas.size() && areas[i + 1].range.start < end) end = std::max(areas[i].range.end, areas[i + 1].range.start);
    const QString after = plain_caption(block.text().mid(areas[i].range.end - block.position(),
                                                        end - areas[i].range.end));
    if (!after.isEmpty()) areas[i].caption = areas[i].caption.isEmpty() ? after : areas[i].caption + QLatin1Char(' ') + after;
  }
}

void Renderer::picture(const QTextCharFormat& around) {
  QTextCharFormat note = around;
  note.setForeground(note_color);
  note.setFontItalic(true);
  insert(picture_note, note);
}

void Renderer::page_setup(const pugi::xml_node& body) {
  pugi::xml_node sect;
  for (pugi::xml_node n = body.first_child(); n; n = n.next_sibling())
    if (is(n, "sectPr")) sect = n;
    else if (is(n, "p")) {
      if (pugi::xml_node inner = child(child(n, "pPr"), "sectPr")) sect = inner;
    }
  const int page = int_attr(child(sect, "pgSz"), "w", 0);
  const pugi::xml_node margins = child(sect, "pgMar");
  const int text_twips = page - int_attr(margins, "left", 0) - int_attr(margins, "right", 0);
  if (page > 0 && text_twips > 0)
    result_.page_width = static_cast<int>(text_twips * px_per_twip + 2 * view_margin + 0.5);
  bool headers = false;
  for (pugi::xml_node n = body.first_child(); n && !headers; n = n.next_sibling()) {
    const pugi::xml_node s = is(n, "sectPr") ? n : child(child(n, "pPr"), "sectPr");
    headers = child(s, "headerReference") || child(s, "footerReference");
  }
  if (!headers) return;
  QTextCharFormat note;
  note.setForeground(note_color);
  note.setFontPointSize(9);
  QTextBlockFormat block;
  block.setBottomMargin(6);
  cursor_.setBlockFormat(block);
  cursor_.insertText(header_footer_note, note);
  fresh_block_ = false;
}

pugi::xml_node Renderer::first_run_props(const pugi::xml_node& content) {
  return wordml::descendant(content, "rPr");
}

std::optional<FormLink> Renderer::classify(const pugi::xml_node& sdt) {
  const pugi::xml_node props = child(sdt, "sdtPr");
  QString name = text_of(attr(child(props, "tag"), "val") ? attr(child(props, "tag"), "val") : "");
  if (name.isEmpty())
    name = text_of(attr(child(props, "alias"), "val") ? attr(child(props, "alias"), "val") : "");
  if (child(props, "checkbox")) {
    if (name.isEmpty()) return std::nullopt;
    return FormLink{FormLink::Kind::checkbox, name};
  }
  const bool rich = child(props, "richText") ||
                    !(child(props, "text") || child(props, "dropDownList") || child(props, "comboBox") ||
                      child(props, "date") || child(props, "picture") || child(props, "docPartObj") ||
                      child(props, "docPartList") || child(props, "group") || child(props, "citation") ||
                      child(props, "bibliography") || child(props, "equation"));
  if (rich) {
    const pugi::xml_node mark = wordml::descendant(child(sdt, "sdtContent"), "bookmarkStart");
    if (const char* bm = mark ? attr(mark, "name") : nullptr; bm && *bm)
      return FormLink{FormLink::Kind::free_text, text_of(bm)};
  }
  if (name.isEmpty()) return std::nullopt;
  return FormLink{FormLink::Kind::control, name};
}

}  // namespace rendering

RenderedDocument render_document(const pugi::xml_document& main_part, const StyleSheet& styles,
                                 const RenderOptions& options) {
  return rendering::Renderer(styles, options).run(main_part);
}

}  // namespace host
