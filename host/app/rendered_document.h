#pragma once
// What the renderer makes of a form: the text document the view shows, and
// where in it each bookmark and clickable area landed.

#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QTextDocument>

#include "host/app/form_link.h"
#include "host/app/row_heights.h"

namespace host {

// A range of character positions in the rendered text document.
struct TextRange {
  int start = 0;
  int end = 0;  // one past the last character; equal to start when empty
};

struct ClickableArea {
  FormLink link;
  TextRange range;
  // What the form calls it: the caption cell of its row ("一级学科"), else its
  // section and row ("四、主要学习经历（从大学开始） 第 1 行"); a check box adds the
  // text after it ("是否为在职博士后 是").
  QString caption;
  // A click does something (a control without a binding, such as a code
  // cell the picker fills, does nothing and is drawn as plain text).
  bool active = true;
};

struct RenderedDocument {
  std::unique_ptr<QTextDocument> text;
  std::map<QString, TextRange> bookmarks;
  std::vector<ClickableArea> areas;  // in document order
  // The width of the page's text in the view's pixels, the view's margins
  // included: the view draws the form that wide, as on paper. 0 when the
  // document gives no page size.
  int page_width = 0;
  // How wide its rows were laid out to fit their heights.
  int layout_width() const { return page_width > 0 ? page_width : 800; }
  // The rows the form gives a height (row_heights.h).
  std::vector<RowMinimum> row_minimums;

  const ClickableArea* find_area(FormLink::Kind kind, const QString& name) const;
};

}  // namespace host
