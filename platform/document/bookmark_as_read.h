#pragma once
// A bookmark's text as the form's code reads it (Tavrin.GetBookMark): blanks
// trimmed first, so a blank before a final mark stays, then every paragraph
// mark (Chr(13)) and end-of-cell mark (Chr(7)) taken out.

#include "platform/document/document.h"

namespace document {

Text bookmark_as_read(const Document& doc, TextView bookmark);

}  // namespace document
