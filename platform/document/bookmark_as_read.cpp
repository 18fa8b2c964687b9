#include "platform/document/bookmark_as_read.h"

namespace document {

Text bookmark_as_read(const Document& doc, TextView bookmark) {
  Text t = text::trim(doc.bookmark_text(bookmark));
  t = text::remove_all(t, u"\r");
  return text::remove_all(t, u"\a");
}

}  // namespace document
