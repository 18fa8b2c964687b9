#include "host/app/document_renderer.h"

#include "host/app/table_grid.h"
#include "host/app/wordml_read.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

namespace host {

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
  return f;
}

// --- how clickable areas look ---

const QColor control_text(0x0b, 0x4f, 0xb3);
const QColor control_back(0xe6, 0xef, 0xff);
const QColor free_text_back(0xff, 0xf8, 0xdc);
const QString control_placeholder = QStringLiteral("\u3000\u3000\u3000\u3000");
const QString free_text_placeholder = QStringLiteral("（单击此处输入）");
const QString box_ticked = QStringLiteral("\u2612");
const QString box_empty = QStringLiteral("\u2610");

struct OpenControl {
  FormLink link;
  int start = 0;  // where its first character landed
  int chars = 0;  // characters rendered inside it so far
};

// How deep content may nest (tables in cells, controls in controls) before
// the rest is left out: real forms stay far below it, a hostile file cannot
// exhaust the stack.
constexpr std::size_t max_depth = 64;

class Nesting {
 public:
  explicit Nesting(std::size_t& depth) : depth_(depth) { ++depth_; }
  ~Nesting() { --depth_; }
  bool too_deep() const { return depth_ > max_depth; }

 private:
  std::size_t& depth_;
};

class Renderer {
 public:
  explicit Renderer(const StyleSheet& styles) : styles_(styles) {}

  RenderedDocument run(const pugi::xml_document& main_part) {
    result_.text = std::make_unique<QTextDocument>();
    QTextDocument& doc = *result_.text;
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("serif")});
    font.setPointSizeF(styles_.paragraph_runs({}).point_size.value_or(10.5));
    doc.setDefaultFont(font);
    doc.setDocumentMargin(36);
    doc.setUndoRedoEnabled(false);
    cursor_ = QTextCursor(&doc);
    cursor_.beginEditBlock();
    const pugi::xml_node body = child(child(main_part, "document"), "body");
    blocks(body);
    cursor_.endEditBlock();
    return std::move(result_);
  }

 private:
  // Block-level content: paragraphs, tables, block-level controls.
  void blocks(const pugi::xml_node& container) {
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

  void paragraph(const pugi::xml_node& p) {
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
    inlines(p);
  }

  // Inline content: runs, inline controls, hyperlinks and other wrappers.
  void inlines(const pugi::xml_node& container) {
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

  void run(const pugi::xml_node& r) {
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
      else if (is(n, "sym")) {
        bool ok = false;
        const uint code = QString::fromLatin1(attr(n, "char") ? attr(n, "char") : "").toUInt(&ok, 16);
        // Symbol fonts map their glyphs to U+F0xx; those have no meaning here.
        if (ok && code >= 0x20 && (code < 0xF000 || code > 0xF0FF)) insert(QChar(code), format);
      }
    }
  }

  // The paragraph style's runs, then the run's character style, then its
  // own formatting.
  RunProps props_of_run(const pugi::xml_node& props) const {
    RunProps p = paragraph_runs_;
    if (const char* style = attr(child(props, "rStyle"), "val")) p.apply(styles_.character(style));
    p.apply(RunProps::read(props));
    return p;
  }

  // Field codes: only a field's result is shown, never its instruction.
  // Counted, so that deeply nested fields cost nothing per character.
  void field_char(const char* type) {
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
  bool field_result_shown() const { return fields_in_code_ == 0; }

  void insert(const QString& s, QTextCharFormat format) {
    if (s.isEmpty()) return;
    if (!controls_.empty()) {
      OpenControl& c = controls_.back();
      if (c.link.kind == FormLink::Kind::checkbox) return;  // drawn as a box instead
      style_area(format, c.link);
      if (c.chars == 0) c.start = cursor_.position();
      c.chars += static_cast<int>(s.size());
    }
    cursor_.insertText(s, format);
  }

  static void style_area(QTextCharFormat& format, const FormLink& link) {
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

  void bookmark(const pugi::xml_node& n) {
    const char* id = attr(n, "id");
    if (!id) return;
    if (is(n, "bookmarkStart")) {
      const char* name = attr(n, "name");
      if (!name || !*name) return;
      const QString q = text_of(name);
      open_bookmarks_.emplace(id, q);
      result_.bookmarks[q] = TextRange{cursor_.position(), cursor_.position()};
      return;
    }
    if (const auto it = open_bookmarks_.find(id); it != open_bookmarks_.end()) {
      result_.bookmarks[it->second].end = cursor_.position();
      open_bookmarks_.erase(it);
    }
  }

  // A content control: what kind of area it is, then its content inside it.
  template <class Content>
  void control(const pugi::xml_node& sdt, Content&& render_content) {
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
    controls_.push_back(OpenControl{*link, cursor_.position(), 0});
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
      if (fresh_block_) paragraph_for_inline();
      open.start = cursor_.position();
      cursor_.insertText(ticked ? box_ticked : box_empty, format);
    } else if (open.chars == 0) {
      // An empty area still needs something to click.
      QTextCharFormat format = char_format(props_of_run(first_run_props(content)));
      style_area(format, open.link);
      if (fresh_block_) paragraph_for_inline();
      open.start = cursor_.position();
      cursor_.insertText(open.link.kind == FormLink::Kind::free_text ? free_text_placeholder
                                                                      : control_placeholder,
                         format);
    }
    result_.areas.push_back(ClickableArea{open.link, TextRange{open.start, cursor_.position()}});
  }

  // A control reached before any paragraph (e.g. the only content of a cell
  // is a control wrapping the cell) writes into the block that stands there.
  void paragraph_for_inline() { fresh_block_ = false; }

  static pugi::xml_node first_run_props(const pugi::xml_node& content) {
    return wordml::descendant(content, "rPr");
  }

  static std::optional<FormLink> classify(const pugi::xml_node& sdt) {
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

  // --- tables ---

  void table(const pugi::xml_node& tbl) {
    const TableGrid grid = lay_out_table(tbl, max_depth);
    if (grid.rows == 0) return;

    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(0x40, 0x40, 0x40));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(3);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    long total = 0;
    for (int w : grid.column_widths) total += w;
    if (static_cast<int>(grid.column_widths.size()) == grid.columns && total > 0) {
      QList<QTextLength> constraints;
      for (int w : grid.column_widths)
        constraints.append(QTextLength(QTextLength::PercentageLength, 100.0 * w / total));
      format.setColumnWidthConstraints(constraints);
    }

    // Merged before anything is written, so no text moves once placed.
    fresh_block_ = false;
    QTextTable* qt_table = cursor_.insertTable(grid.rows, grid.columns, format);
    for (const GridMerge& m : grid.merges) qt_table->mergeCells(m.row, m.column, m.rows, m.columns);

    for (const GridCell& place : grid.cells) {
      if (place.continuation || place.column >= grid.columns) continue;
      QTextTableCell cell = qt_table->cellAt(place.row, place.column);
      if (auto fill = wordml::hex_color(attr(child(child(place.tc, "tcPr"), "shd"), "fill"))) {
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setBackground(*fill);
        cell.setFormat(cf);
      }
      cursor_ = cell.firstCursorPosition();
      fresh_block_ = true;
      cell_content(place, 0);
    }
    cursor_ = qt_table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    fresh_block_ = true;
  }

  // A cell's content, inside every control that wraps its row or the cell.
  void cell_content(const GridCell& place, std::size_t depth) {
    if (depth == place.wrappers.size()) {
      blocks(place.tc);
      return;
    }
    control(place.wrappers[depth],
            [&](const pugi::xml_node&) { cell_content(place, depth + 1); });
  }

  const StyleSheet& styles_;
  RunProps paragraph_runs_;
  RenderedDocument result_;
  QTextCursor cursor_;
  bool fresh_block_ = true;  // the cursor stands in an empty block no paragraph used yet
  std::vector<OpenControl> controls_;
  std::unordered_map<std::string, QString> open_bookmarks_;  // by w:id
  std::vector<bool> fields_;       // open fields: whether each reached its result
  std::size_t fields_in_code_ = 0;  // open fields still in their instruction
  std::size_t depth_ = 0;
};

}  // namespace

RenderedDocument render_document(const pugi::xml_document& main_part, const StyleSheet& styles) {
  return Renderer(styles).run(main_part);
}

}  // namespace host
