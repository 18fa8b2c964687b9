#pragma once
// What the form calls a clickable area, from the text around it, so that the
// status bar and screen readers say what a click will do in the form's own
// words (never a control's or bookmark's internal name).

#include <vector>

#include <QString>

namespace host {

// One cell of a rendered table: where it stands, what it reads, and whether
// an area lies in it.
struct CellText {
  int row = 0;
  int column = 0;
  int span = 1;
  QString text;
  bool has_area = false;
};

// The caption of an area in the cell at `row`, `column` of a table: the
// nearest cell to its left in the same row that reads something and holds
// no area (a caption cell); else `heading` with the row's number among the
// table's rows that hold areas ("… 第 2 行"), when there are several.
QString caption_in_table(const std::vector<CellText>& cells, int row, int column, const QString& heading);

// A caption as a person reads it: white space (and Chinese spaces) trimmed
// and runs of it made one, the trailing colon left out.
QString plain_caption(const QString& text);

}  // namespace host
