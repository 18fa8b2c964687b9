#pragma once
// The name a form is saved as, asked as Writer asks it: Writer's own file
// picker in save mode, for a Word document, proposing the form's current
// name. Runs on Writer's main thread.

#include <filesystem>
#include <optional>

#include <com/sun/star/uno/XComponentContext.hpp>

namespace formdesk_extension {

// Whether `file` is named as a Word document: .docx, in any case.
bool is_docx_name(const std::filesystem::path& file);

// The file the user chose (with .docx added when the name has none), or
// nothing when they cancelled.
std::optional<std::filesystem::path> name_to_save_as(
    const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context,
    const std::filesystem::path& proposed);

}  // namespace formdesk_extension
