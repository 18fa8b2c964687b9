#include "host/app/area_captions.h"

#include <set>

namespace host {

QString plain_caption(const QString& text) {
  QString s = text;
  s.replace(QChar(0x3000), QChar(u' '));
  s.replace(QChar::ParagraphSeparator, QChar(u' '));
  s.replace(QChar::LineSeparator, QChar(u' '));
  s = s.simplified();
  while (s.endsWith(QChar(u'：')) || s.endsWith(QChar(u':'))) s.chop(1);
  return s.trimmed();
}

QString caption_in_table(const std::vector<CellText>& cells, int row, int column, const QString& heading) {
  const CellText* caption = nullptr;
  for (const CellText& c : cells)
    if (c.row == row && c.column < column && !c.has_area && !plain_caption(c.text).isEmpty() &&
        (!caption || c.column > caption->column))
      caption = &c;
  if (caption) return plain_caption(caption->text);

  std::set<int> rows_with_areas;
  for (const CellText& c : cells)
    if (c.has_area) rows_with_areas.insert(c.row);
  const auto at = rows_with_areas.find(row);
  if (rows_with_areas.size() < 2 || at == rows_with_areas.end()) return heading;
  const int number = static_cast<int>(std::distance(rows_with_areas.begin(), at)) + 1;
  const QString of_row = QStringLiteral("第 %1 行").arg(number);
  return heading.isEmpty() ? of_row : heading + QLatin1Char(' ') + of_row;
}

}  // namespace host
