#include "host/app/document_renderer.h"

#include "host/app/area_captions.h"
#include "host/app/font_choice.h"
#include "host/app/format_values.h"
#include "host/app/table_borders.h"
#include "host/app/table_grid.h"
#include "platform/document/wordml.h"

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
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

namespace host {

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

struct OpenControl {
  FormLink link;
  bool active = true;
  int start = 0;  // where its first character landed
  int chars = 0;  // characters rendered inside it so far
};

// The table cell being drawn, for the captions of the areas in it.
struct CellPlace {
  int table = -1;  // which table of the document
  int row = 0;
  int column = 0;
};

// A row the document gives a height: it is made at least that high once
// the text is laid out.
struct RowHeight {
  QTextTable* table;
  int row;
  double min_px;
};

constexpr double px_per_twip = 96.0 / 1440.0;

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
  Renderer(const StyleSheet& styles, const RenderOptions& options) : styles_(styles), options_(options) {}

  RenderedDocument run(const pugi::xml_document& main_part) {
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

  // The section an area is in: the last heading, else (a document without
  // headings) the last paragraph of plain text before it.
  const QString& section() const { return heading_.isEmpty() ? last_paragraph_ : heading_; }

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
      else if (is(n, "drawing") || is(n, "pict") || is(n, "object")) picture(format);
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

  // An area is named where it stands: in a table once the table is drawn
  // (its caption cells may follow it), elsewhere by the text before it in
  // its paragraph, else by the section it is in.
  void add_area(const OpenControl& open) {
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

  // A check box is named by its row and by the text after it ("是").
  void checkbox_captions() {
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

  // A picture is not drawn here; the place says where to see it.
  void picture(const QTextCharFormat& around) {
    QTextCharFormat note = around;
    note.setForeground(note_color);
    note.setFontItalic(true);
    insert(picture_note, note);
  }

  // The page's text width (the view draws the form as wide as on paper),
  // and a note when the pages have headers or footers, which this view
  // does not draw.
  void page_setup(const pugi::xml_node& body) {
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
    const int table_index = tables_++;
    previous_paragraph_.clear();
    const pugi::xml_node props = child(tbl, "tblPr");

    QTextTableFormat format;
    format.setBorder(0);  // every cell draws its own edges
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(cell_padding);
    long total = 0;
    for (int w : grid.column_widths) total += w;
    const bool fixed = result_.page_width > 0;
    format.setWidth(fixed && total > 0 ? QTextLength(QTextLength::FixedLength, total * px_per_twip)
                                       : QTextLength(QTextLength::PercentageLength, 100));
    if (static_cast<int>(grid.column_widths.size()) == grid.columns && total > 0) {
      QList<QTextLength> constraints;
      for (int w : grid.column_widths)
        constraints.append(fixed ? QTextLength(QTextLength::FixedLength, w * px_per_twip)
                                 : QTextLength(QTextLength::PercentageLength, 100.0 * w / total));
      format.setColumnWidthConstraints(constraints);
    }
    const char* style = attr(child(props, "tblStyle"), "val");
    TableBorders lines = styles_.table_borders(style ? style : "");
    lines.apply(TableBorders::read(child(props, "tblBorders")));

    // Merged before anything is written, so no text moves once placed.
    fresh_block_ = false;
    QTextTable* qt_table = cursor_.insertTable(grid.rows, grid.columns, format);
    for (const GridMerge& m : grid.merges) qt_table->mergeCells(m.row, m.column, m.rows, m.columns);
    row_heights(tbl, qt_table);

    const std::size_t first_area = result_.areas.size();
    std::vector<CellText> texts;
    for (const GridCell& place : grid.cells) {
      if (place.continuation || place.column >= grid.columns) continue;
      QTextTableCell cell = qt_table->cellAt(place.row, place.column);
      cell.setFormat(cell_format(place, cell, lines, grid));
      cursor_ = cell.firstCursorPosition();
      fresh_block_ = true;
      const std::size_t areas_before = result_.areas.size();
      cells_.push_back(CellPlace{table_index, place.row, place.column});
      cell_content(place, 0);
      cells_.pop_back();
      QTextCursor span(cell.firstCursorPosition());
      span.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      texts.push_back(CellText{place.row, place.column, place.span, span.selectedText(),
                               result_.areas.size() > areas_before});
    }
    for (std::size_t i = first_area; i < result_.areas.size(); ++i)
      if (area_cells_[i].table == table_index)
        result_.areas[i].caption = caption_in_table(texts, area_cells_[i].row, area_cells_[i].column, section());
    cursor_ = qt_table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    fresh_block_ = true;
  }

  QTextTableCellFormat cell_format(const GridCell& place, const QTextTableCell& cell, const TableBorders& lines,
                                   const TableGrid& grid) const {
    const pugi::xml_node tc_props = child(place.tc, "tcPr");
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    if (auto fill = hex_color(attr(child(tc_props, "shd"), "fill"))) cf.setBackground(*fill);
    const CellEdges edges = cell_edges(lines, TableBorders::read(child(tc_props, "tcBorders")), place.row,
                                       place.row + cell.rowSpan() - 1, place.column, place.span, grid.rows,
                                       grid.columns);
    draw_edges(cf, edges);
    const char* valign = attr(child(tc_props, "vAlign"), "val");
    const std::string_view v = valign ? valign : "top";
    cf.setVerticalAlignment(v == "center" ? QTextCharFormat::AlignMiddle
                            : v == "bottom" ? QTextCharFormat::AlignBottom
                                            : QTextCharFormat::AlignTop);
    return cf;
  }

  // The rows of `tbl` that say how high they are (w:trHeight; "exact" is
  // taken as "at least": text is never cut off).
  void row_heights(const pugi::xml_node& tbl, QTextTable* qt_table) {
    int r = 0;
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node n = tbl.first_child(); n; n = n.next_sibling())
      if (is(n, "tr")) rows.push_back(n);
      else if (is(n, "sdt")) {
        for (pugi::xml_node tr = child(child(n, "sdtContent"), "tr"); tr; tr = tr.next_sibling())
          if (is(tr, "tr")) rows.push_back(tr);
      }
    for (const pugi::xml_node& tr : rows) {
      const int twips = int_attr(child(child(tr, "trPr"), "trHeight"), "val", 0);
      if (twips > 0 && r < qt_table->rows()) row_heights_.push_back(RowHeight{qt_table, r, twips * px_per_twip});
      ++r;
    }
  }

  // Once laid out at the page's width, a row lower than the document asks
  // gets the difference as padding in its cells, placed as each cell's
  // vertical alignment places its text.
  void apply_row_heights() {
    if (row_heights_.empty()) return;
    QTextDocument& doc = *result_.text;
    doc.setTextWidth(result_.page_width > 0 ? result_.page_width : 800);
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    struct Pad {
      QTextTableCell cell;
      double extra;
    };
    std::vector<Pad> pads;
    for (const RowHeight& h : row_heights_) {
      double content = 0;
      std::vector<QTextTableCell> cells;
      for (int c = 0; c < h.table->columns(); ++c) {
        const QTextTableCell cell = h.table->cellAt(h.row, c);
        if (!cell.isValid() || cell.row() != h.row || cell.column() != c || cell.rowSpan() > 1) continue;
        const QRectF top = layout->blockBoundingRect(cell.firstCursorPosition().block());
        const QRectF bottom = layout->blockBoundingRect(cell.lastCursorPosition().block());
        content = std::max(content, bottom.bottom() - top.top());
        cells.push_back(cell);
      }
      const double extra = h.min_px - content - 2 * cell_padding;
      if (extra > 0.5)
        for (const QTextTableCell& cell : cells) pads.push_back(Pad{cell, extra});
    }
    // One change for the layout, not one per cell.
    QTextCursor batch(&doc);
    batch.beginEditBlock();
    for (Pad& p : pads) {
      QTextTableCellFormat cf = p.cell.format().toTableCellFormat();
      const auto align = cf.verticalAlignment();
      const double above = align == QTextCharFormat::AlignMiddle   ? p.extra / 2
                           : align == QTextCharFormat::AlignBottom ? p.extra
                                                                   : 0;
      cf.setTopPadding(cell_padding + above);
      cf.setBottomPadding(cell_padding + p.extra - above);
      p.cell.setFormat(cf);
    }
    batch.endEditBlock();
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

  // The final copy writes into the form's bookmark JCH how to enable the
  // form's macros, for word processors that cannot run its bindings.
  // formdesk runs them: the warning is not for its users, and not shown.
  static inline const QString macro_warning_bookmark = QStringLiteral("JCH");

  static constexpr double view_margin = 36;
  static constexpr double cell_padding = 3;

  const StyleSheet& styles_;
  const RenderOptions& options_;
  RunProps paragraph_runs_;
  RenderedDocument result_;
  QTextCursor cursor_;
  bool fresh_block_ = true;  // the cursor stands in an empty block no paragraph used yet
  bool in_macro_warning_ = false;  // inside the bookmark JCH
  std::vector<OpenControl> controls_;
  std::unordered_map<std::string, QString> open_bookmarks_;  // by w:id
  std::vector<bool> fields_;       // open fields: whether each reached its result
  std::size_t fields_in_code_ = 0;  // open fields still in their instruction
  std::size_t depth_ = 0;
  // For the areas' captions: the section heading (and plain paragraph) last passed, the table
  // cells being drawn (innermost last), each area's cell.
  QString heading_;
  QString last_paragraph_;
  QString previous_paragraph_;  // the block just before, when it is a plain paragraph
  std::vector<CellPlace> cells_;
  std::vector<CellPlace> area_cells_;
  int tables_ = 0;
  std::vector<RowHeight> row_heights_;
};

}  // namespace

RenderedDocument render_document(const pugi::xml_document& main_part, const StyleSheet& styles,
                                 const RenderOptions& options) {
  return Renderer(styles, options).run(main_part);
}

}  // namespace host
