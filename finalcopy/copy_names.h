#pragma once
// The final copy's file name and path. A form is a ".docx" file here, and
// the copy is one too: a name loses every ".docx" and then every ".doc"
// (exact, case-sensitive, one pass each), so 申请书.docx and 申请书.doc both
// give 申请书, while 申请书.DOC stays as it is and a.document gives aument.
//
// The copy is made under a name that says it is not finished yet, and gets
// its own name only when it is converted, protected and saved: whatever
// stops the final copy half way, a file under the copy's name is a whole
// final copy.

#include <optional>

#include "platform/text/text.h"

namespace finalcopy {

using text::Text;
using text::TextView;

// What every copy's file name ends in.
inline constexpr char16_t copy_extension[] = u".docx";
// What the name of a copy not yet finished ends in, before its extension.
inline constexpr char16_t unfinished_mark[] = u"（未完成）";

// `name` without every ".docx", then without every ".doc".
Text without_document_extensions(TextView name);

// The name the final copy dialog proposes: the form's file name without
// its extensions, then "(", the name, "-", the identifier, ")"; a character
// that no copy's name may hold (copy_name_problem) and every ".." become
// "_", so what the applicant's name holds never takes the copy elsewhere.
Text default_copy_name(TextView form_file_name, TextView qvd_name, TextView qvd_pdid);

struct CopyTarget {
  Text name;        // the name trimmed of blanks, without its extensions: what the prompt names
  Text path;        // folder (trimmed), one "/" unless it ends in one, name, ".docx"
  Text unfinished;  // the same with the unfinished mark before ".docx": the copy while it is made
};
CopyTarget copy_target(TextView folder, TextView name);

// Why `name` (a CopyTarget's) cannot name a copy, as the message that says
// so; nothing when it can. Refused: a "/" (it would put the copy in another
// folder), "..", a control character, a character that changes the
// direction of the text around it (it makes a name look like another), and
// a name too long for the copy's files to fit the limit for one name.
std::optional<Text> copy_name_problem(TextView name);

}  // namespace finalcopy
