#pragma once
// What the renderer makes of a form: the text document the view shows, and
// where in it each bookmark and clickable area landed.

#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QTextDocument>

#include "host/app/form_link.h"

namespace host {

// A range of character positions in the rendered text document.
struct TextRange {
  int start = 0;
  int end = 0;  // one past the last character; equal to start when empty
};

struct ClickableArea {
  FormLink link;
  TextRange range;
};

struct RenderedDocument {
  std::unique_ptr<QTextDocument> text;
  std::map<QString, TextRange> bookmarks;
  std::vector<ClickableArea> areas;  // in document order

  const ClickableArea* find_area(FormLink::Kind kind, const QString& name) const;
};

}  // namespace host
