#include "finalcopy/copy_names.h"

#include "platform/ooxml/fitted_name.h"

namespace finalcopy {
namespace {

bool is_control(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Unicode's Bidi_Control characters.
bool changes_direction(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool forbidden(char16_t c) { return c == u'/' || is_control(c) || changes_direction(c); }

// The longest name, in UTF-8 bytes, whose unfinished copy still fits.
std::size_t longest_name_bytes() {
  return ooxml::max_file_name_bytes - text::to_utf8(unfinished_mark).size() - text::to_utf8(copy_extension).size();
}

}  // namespace

Text without_document_extensions(TextView name) { return text::remove_all(text::remove_all(name, u".docx"), u".doc"); }

Text default_copy_name(TextView form_file_name, TextView qvd_name, TextView qvd_pdid) {
  Text name = without_document_extensions(form_file_name) + u"(" + Text(qvd_name) + u"-" + Text(qvd_pdid) + u")";
  for (char16_t& c : name)
    if (forbidden(c)) c = u'_';
  return text::replace_all(name, u"..", u"_");
}

CopyTarget copy_target(TextView folder, TextView name) {
  CopyTarget t;
  t.name = without_document_extensions(text::trim(name));
  const Text dir = text::trim(folder);
  const Text stem = dir + (!dir.empty() && dir.back() == u'/' ? u"" : u"/") + t.name;
  t.path = stem + copy_extension;
  t.unfinished = stem + unfinished_mark + copy_extension;
  return t;
}

std::optional<Text> copy_name_problem(TextView name) {
  if (text::contains(name, u"/")) return Text(u"文件名称中不能有“/”！");
  if (text::contains(name, u"..")) return Text(u"文件名称中不能有“..”！");
  for (char16_t c : name)
    if (is_control(c) || changes_direction(c)) return Text(u"文件名称中不能有控制字符或改变文字方向的字符！");
  if (text::to_utf8(name).size() > longest_name_bytes())
    return u"文件名称太长！（最多 " + text::number(static_cast<long long>(longest_name_bytes())) +
           u" 个字节，一个汉字占 3 个字节）";
  return std::nullopt;
}

}  // namespace finalcopy
