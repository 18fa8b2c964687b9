#pragma once
// The Document of a .docx file: the package (ooxml::ZipPackage), the main
// part as a DocumentTree, the settings part, and the parts' relationships
// and content types, each written back only when it changed.

#include <memory>

#include "platform/document/document.h"

namespace document {

std::shared_ptr<Document> open_docx(const std::filesystem::path& file);

}  // namespace document
