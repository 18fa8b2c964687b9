#pragma once
// The form's protection as Writer keeps it from a .docx: the attributes of
// <w:documentProtection> in the document's InteropGrabBag (written back by
// Writer's .docx export), with Writer's own ProtectForm setting following
// it, so Writer also refuses edits outside the form's controls. The hashes
// are the docx model's (platform/document/protection.h): one reading of a
// password for both.

#include <com/sun/star/text/XTextDocument.hpp>

#include <string>
#include <utility>
#include <vector>

#include "platform/text/text.h"

namespace writer {

namespace css = com::sun::star;

// The attributes of <w:documentProtection> (names without prefix), in
// order; empty when the form has none.
using ProtectionAttributes = std::vector<std::pair<std::string, std::string>>;

ProtectionAttributes read_writer_protection(const css::uno::Reference<css::text::XTextDocument>& doc);
// Puts `attributes` into Writer (empty removes the protection).
void put_writer_protection(const css::uno::Reference<css::text::XTextDocument>& doc,
                           const ProtectionAttributes& attributes);

int protection_type_of(const ProtectionAttributes& attributes);
bool password_matches(const ProtectionAttributes& attributes, text::TextView password);
bool protection_is(const ProtectionAttributes& attributes, int type, text::TextView password);
// Enforced protection of `type` with the password hashed as Word does.
ProtectionAttributes hashed_protection(int type, text::TextView password);

}  // namespace writer
