#include "refdb/connection_texts.h"

#include "core/settings.h"

namespace refdb {

text::Text folder_with_separator(const std::filesystem::path& folder) {
  text::Text t = text::from_utf8(folder.string());
  if (t.empty() || t.back() != u'/') t.push_back(u'/');
  return t;
}

text::Text connection_value(text::TextView value) {
  const bool plain = value.find_first_of(u";{}") == text::TextView::npos &&
                     (value.empty() || (value.front() != u' ' && value.back() != u' '));
  if (plain) return text::Text(value);
  return u"{" + text::replace_all(value, u"}", u"}}") + u"}";
}

text::Text reference_connection_text(const std::filesystem::path& folder, text::TextView file, text::TextView password) {
  return u"Provider = SQLCipher;Data Source=" + connection_value(folder_with_separator(folder) + text::Text(file)) +
         u";User ID=Admin;Password=" + connection_value(password);
}

text::Text test_connection_text(const std::filesystem::path& folder, text::TextView password) {
  return u"dbq=" + connection_value(folder_with_separator(folder) + test_file_name) +
         u";driver={SQLCipher};uid=admin;pwd=" + connection_value(password) + u";";
}

text::Text server_connection_text(const core::Settings& s) {
  return u"driver={" + text::replace_all(s.server_driver(), u"}", u"}}") + u"};server=" +
         connection_value(s.server_name()) + u";port=" + connection_value(s.server_port()) +
         u";uid=" + connection_value(s.server_login()) + u";pwd=" + connection_value(s.server_password()) +
         u";database=" + connection_value(s.server_database());
}

}  // namespace refdb
