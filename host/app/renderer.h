#pragma once
// The document renderer's inner workings (document_renderer.h draws with
// it): its walk over the document part, shared by the file that draws
// paragraphs, runs and areas (document_renderer.cpp) and the one that draws
// tables (document_renderer_tables.cpp). Nothing outside them uses it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableCellFormat>

#include "host/app/document_renderer.h"
#include "host/app/row_heights.h"
#include "host/app/table_borders.h"
#include "host/app/table_grid.h"

namespace host::rendering {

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

  RenderedDocument run(const pugi::xml_document& main_part);

 private:
  // Block-level content: paragraphs, tables, block-level controls.
  void blocks(const pugi::xml_node& container);

  void paragraph(const pugi::xml_node& p);

  // The section an area is in: the last heading, else (a document without
  // headings) the last paragraph of plain text before it.
  const QString& section() const { return heading_.isEmpty() ? last_paragraph_ : heading_; }

  // Inline content: runs, inline controls, hyperlinks and other wrappers.
  void inlines(const pugi::xml_node& container);

  void run(const pugi::xml_node& r);

  // The paragraph style's runs, then the run's character style, then its
  // own formatting.
  RunProps props_of_run(const pugi::xml_node& props) const;

  // Field codes: only a field's result is shown, never its instruction.
  // Counted, so that deeply nested fields cost nothing per character.
  void field_char(const char* type);
  bool field_result_shown() const { return fields_in_code_ == 0; }

  void insert(const QString& s, QTextCharFormat format);

  static void style_area(QTextCharFormat& format, const FormLink& link);

  void bookmark(const pugi::xml_node& n);

  // A content control: what kind of area it is, then its content inside it.
  void control(const pugi::xml_node& sdt, const std::function<void(const pugi::xml_node&)>& render_content);

  // An area is named where it stands: in a table once the table is drawn
  // (its caption cells may follow it), elsewhere by the text before it in
  // its paragraph, else by the section it is in.
  void add_area(const OpenControl& open);

  // A check box is named by its row and by the text after it ("是").
  void checkbox_captions();

  // A picture is not drawn here; the place says where to see it.
  void picture(const QTextCharFormat& around);

  // The page's text width (the view draws the form as wide as on paper),
  // and a note when the pages have headers or footers, which this view
  // does not draw.
  void page_setup(const pugi::xml_node& body);

  // A control reached before any paragraph (e.g. the only content of a cell
  // is a control wrapping the cell) writes into the block that stands there.
  void paragraph_for_inline() { fresh_block_ = false; }

  static pugi::xml_node first_run_props(const pugi::xml_node& content);

  static std::optional<FormLink> classify(const pugi::xml_node& sdt);

  // --- tables ---

  void table(const pugi::xml_node& tbl);

  QTextTableCellFormat cell_format(const GridCell& place, const QTextTableCell& cell, const TableBorders& lines,
                                   const TableGrid& grid) const;

  // The rows of `tbl` that say how high they are (w:trHeight; "exact" is
  // taken as "at least": text is never cut off).
  void row_heights(const pugi::xml_node& tbl, QTextTable* qt_table);

  // The rows that ask for a height, by table in document order; fitted to
  // it once laid out at the page's width, unless the caller does that.
  void apply_row_heights();

  // A cell's content, inside every control that wraps its row or the cell.
  void cell_content(const GridCell& place, std::size_t depth);

  // The final copy writes into the form's bookmark JCH how to enable the
  // form's macros, for word processors that cannot run its bindings.
  // formdesk runs them: the warning is not for its users, and not shown.
  static inline const QString macro_warning_bookmark = QStringLiteral("JCH");

  static constexpr double view_margin = 36;
  static constexpr double cell_padding = table_cell_padding;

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

}  // namespace host::rendering
