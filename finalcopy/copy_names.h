#pragma once
// The final copy's file name and path. A form is a ".docx" file here, and
// the copy is one too: a name loses every ".docx" and then every ".doc"
// (exact, case-sensitive, one pass each), so 申请书.docx and 申请书.doc both
// give 申请书, while 申请书.DOC stays as it is and a.document gives aument.

#include "platform/text/text.h"

namespace finalcopy {

using text::Text;
using text::TextView;

// What every copy's file name ends in.
inline constexpr char16_t copy_extension[] = u".docx";

// `name` without every ".docx", then without every ".doc".
Text without_document_extensions(TextView name);

// The name the final copy dialog proposes: the form's file name without
// its extensions, then "(", the name, "-", the identifier, ")".
Text default_copy_name(TextView form_file_name, TextView qvd_name, TextView qvd_pdid);

struct CopyTarget {
  Text name;  // the name trimmed of blanks, without its extensions: what the prompt names
  Text path;  // folder (trimmed), one "/" unless it ends in one, name, ".docx"
};
CopyTarget copy_target(TextView folder, TextView name);

}  // namespace finalcopy
