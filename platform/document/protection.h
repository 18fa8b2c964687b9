#pragma once
// Document protection as settings.xml stores it: <w:documentProtection
// w:edit="forms" w:enforcement="1" ...hash.../>.

#include <pugixml.hpp>

#include "platform/text/text.h"

namespace document {

// -1 when there is no enforced protection, else Word's protection type.
int protection_type(const pugi::xml_document& settings);

// Writes enforced protection of `type` (0 to 3) with the password hashed as
// Word 2010 does; an empty password protects without one.
void write_protection(pugi::xml_document& settings, int type, text::TextView password);

// Whether `password` lifts the stored protection: the Word 2010 form
// (w:cryptAlgorithmSid, w:hash, w:salt) and the newer form
// (w:algorithmName, w:hashValue, w:saltValue) are both understood.
bool password_matches(const pugi::xml_document& settings, text::TextView password);

// Whether `settings` hold exactly the protection write_protection(type,
// password) would give: that type, and a hash of that password (none when
// it is empty).
bool protection_is(const pugi::xml_document& settings, int type, text::TextView password);

void remove_protection(pugi::xml_document& settings);

// A settings part with nothing in it, for documents that have none.
void init_settings(pugi::xml_document& settings);

}  // namespace document
