#pragma once
// The bindings of a form LibreOffice saved: LibreOffice drops the bindings
// part but keeps the template's mark (its edition and form version in the
// custom document properties, host/bindings/template_mark.h), so the form
// takes the bindings of the installed template of that edition and version.

#include <memory>
#include <optional>
#include <string>

#include "host/bindings/bindings.h"
#include "host/script/installation.h"
#include "platform/document/document.h"

namespace host {

struct TemplateBindings {
  bindings::Bindings bindings;
  std::string part;  // the template's bindings part, to put back into the form
  text::Text note;   // what the window's status bar says about it
};

// The installed template the form's mark names, opened; null when the form
// carries no mark. An AutomationError(bindings::invalid_bindings) when
// there is no such template installed, or one of another form version.
std::shared_ptr<document::Document> open_installed_template(const document::Document& form,
                                                            const Installation& installation);

// Nothing when the form has a bindings part of its own or carries no mark.
// Otherwise the installed template's bindings; an
// AutomationError(bindings::invalid_bindings) says why there are none: no
// template installed for the edition, or one of another form version.
std::optional<TemplateBindings> bindings_of_installed_template(const document::Document& form,
                                                               const Installation& installation);

// The bindings a click on the form runs: the installed template's when the
// form has none of its own, else its own. Errors as above and as
// bindings::read_document_bindings.
bindings::Bindings bindings_in_effect(const document::Document& form, const Installation& installation);

}  // namespace host
