#pragma once
// Writes the main document part (word/document.xml) of a form: sections as
// headed paragraphs with their way-point bookmark at the start, tables with
// fixed column widths, labels and check boxes as content controls that carry
// their name in both w:tag and w:alias, A4 page set-up.

#include <string>

#include "tools/forms/form_description.h"

namespace formgen {

std::string write_document_xml(const FormDescription& form);

}  // namespace formgen
