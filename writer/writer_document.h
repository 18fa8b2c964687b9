#pragma once
// The form as Writer holds it, as a document::Document: every dialog, the
// check and the final copy act on the page Writer shows. Writer's .docx
// import and export carry the bookmarks, tables, controls and protection;
// what Writer does not keep of a .docx (the check boxes' names, our own
// parts) is read from the file when it is opened and put back into each
// file Writer writes.
//
// What Writer cannot do as the docx model does raises an AutomationError
// that says so: versions of the parts for undo and recovery (Writer cannot
// put one back as it was; it keeps its own undo and recovery).
//
// Saving is the docx model's: atomic, refused over a file another program
// saved since it was read, and under another name the document is the new
// file in Writer too (Writer saves it there itself, so Writer's model
// names it and Writer's lock moves along).

#include <filesystem>
#include <memory>

#include <com/sun/star/text/XTextDocument.hpp>

#include "platform/document/document.h"
#include "writer/writer_process.h"

namespace writer {

// Opens `file` hidden in `writer`; the errors are the docx model's for a
// file that is no form, else a file error naming it. `writer` must outlive
// the document.
std::shared_ptr<document::Document> open_in_writer(WriterProcess& writer, const std::filesystem::path& file);
// The same in the Writer of `desktop` (the extension's own Writer).
std::shared_ptr<document::Document> open_in_writer(const css::uno::Reference<css::frame::XDesktop2>& desktop,
                                                   const std::filesystem::path& file);

// A document Writer already shows, loaded from `file`.
std::shared_ptr<document::Document> adopt_writer_document(css::uno::Reference<css::frame::XDesktop2> desktop,
                                                          css::uno::Reference<css::text::XTextDocument> doc,
                                                          const std::filesystem::path& file);

// The .docx filter Writer saves the form with.
inline constexpr const char* docx_filter = "MS Word 2007 XML";

}  // namespace writer
