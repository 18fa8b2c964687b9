#pragma once
// The Document of a .docx file: the package (ooxml::ZipPackage), the main
// part as a DocumentTree, the settings part, and the parts' relationships
// and content types, each written back only when it changed.

#include <memory>
#include <string>

#include "platform/document/document.h"

namespace document {

std::shared_ptr<Document> open_docx(const std::filesystem::path& file);
// A package held in memory, named `name` in errors: read-only, as there is
// no file to save it to.
std::shared_ptr<Document> open_docx_bytes(std::string bytes, const std::filesystem::path& name);

}  // namespace document
