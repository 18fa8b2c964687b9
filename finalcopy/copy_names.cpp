#include "finalcopy/copy_names.h"

namespace finalcopy {

Text without_document_extensions(TextView name) { return text::remove_all(text::remove_all(name, u".docx"), u".doc"); }

Text default_copy_name(TextView form_file_name, TextView qvd_name, TextView qvd_pdid) {
  return without_document_extensions(form_file_name) + u"(" + Text(qvd_name) + u"-" + Text(qvd_pdid) + u")";
}

CopyTarget copy_target(TextView folder, TextView name) {
  CopyTarget t;
  t.name = without_document_extensions(text::trim(name));
  const Text dir = text::trim(folder);
  t.path = dir + (!dir.empty() && dir.back() == u'/' ? u"" : u"/") + t.name + copy_extension;
  return t;
}

}  // namespace finalcopy
