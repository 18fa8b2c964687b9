#pragma once
// Brings the page the view shows up to date with a fresh rendering of the
// same form, changing only the paragraphs and cells whose text or look
// differ: the text layout then redoes those alone, not the whole form (a
// dialog's 确定 writes a few areas of a form of hundreds).
//
// Only when both have the same shape: the same blocks in the same tables,
// rows and cells, the same tables and table formats. Anything else (a row
// added, a paragraph more in a free-text area) is not patched: the caller
// shows the fresh rendering instead.

class QTextDocument;

namespace host {

// Makes `shown` hold what `fresh` holds; false, with `shown` untouched,
// when their shapes differ. Cell paddings are not compared: the rows are
// fitted to their heights on `shown` afterwards (row_heights.h).
bool patch_document(QTextDocument& shown, const QTextDocument& fresh);

}  // namespace host
