#pragma once
// The formatting a form takes from word/styles.xml: the document defaults
// and each paragraph and character style (with what it is based on), as far
// as the view draws it: alignment, spacing, first-line indent, bold, italic,
// underline, size and colour.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <pugixml.hpp>

#include "host/app/table_borders.h"

namespace host {

// Run formatting; an unset field leaves what lies below it.
struct RunProps {
  std::optional<bool> bold, italic, underline, strike, hidden;
  std::optional<double> point_size;
  std::optional<QColor> color, background;
  std::optional<std::string> latin_font, east_asian_font;  // w:rFonts ascii (hAnsi), eastAsia

  void apply(const RunProps& over);  // `over` wins where it says something
  static RunProps read(const pugi::xml_node& rpr);
};

// Paragraph formatting, likewise.
struct ParagraphProps {
  std::optional<Qt::Alignment> alignment;
  std::optional<double> space_before_pt, space_after_pt, first_line_indent_pt;
  std::optional<int> outline_level;  // 0 for a section heading; body text has none

  void apply(const ParagraphProps& over);
  static ParagraphProps read(const pugi::xml_node& ppr);
};

class StyleSheet {
 public:
  StyleSheet() = default;
  // Malformed or empty XML gives an empty sheet: the view then draws the
  // direct formatting only.
  static StyleSheet parse(std::string_view styles_xml);

  // Everything a paragraph of that style (empty: the default paragraph
  // style) starts with, the document defaults included.
  ParagraphProps paragraph(const std::string& style_id) const;
  RunProps paragraph_runs(const std::string& style_id) const;
  // A character style's own run formatting (rStyle).
  RunProps character(const std::string& style_id) const;
  // A table style's lines (tblStyle; empty: the default table style), with
  // what it is based on.
  TableBorders table_borders(const std::string& style_id) const;

 private:
  struct Style {
    std::string based_on;
    ParagraphProps paragraph;
    RunProps run;
    TableBorders table;
  };
  const Style* find(const std::string& id) const;
  template <class F>
  void walk(const std::string& id, F&& f) const;  // base first, then derived

  RunProps default_run_;
  ParagraphProps default_paragraph_;
  std::string default_paragraph_style_;
  std::string default_table_style_;
  std::map<std::string, Style> styles_;
};

}  // namespace host
