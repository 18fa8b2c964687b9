// Sys_ConnDb's connections and queries. Running the SQL text a macro passes
// is these members' job: the form's macros own those statements.
#include "core/settings.h"
#include "core/sys_conndb.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/ui/message.h"
#include "refdb/connection_texts.h"
#include "refdb/library_file.h"
#include "refdb/module_connections.h"

namespace core {

namespace {

// Opens a fresh connection with the text `make_text` builds; when it is not
// open afterwards, says why under "错误提示". Nothing reaches the caller.
void open_or_report(automation::Ref<data::Connection>& slot, const std::function<text::Text()>& make_text,
                    const std::vector<text::Text>& secrets) {
  slot = automation::make_object<data::Connection>();
  text::Text why;
  try {
    slot->set_connection_string(make_text());
    slot->open();
  } catch (const automation::AutomationError& e) {
    why = e.description();
  }
  if (slot->state() != data::Connection::state_open) ui::show_message(data::scrub(why, secrets), refdb::error_title);
}

}  // namespace

void Sys_ConnDb::Conn_Access(Text& dbname, Text& uid, Text& pwd) {
  // The user is always Admin; uid is not used. A name that leads out of the
  // library's folder fails to open like a missing file.
  open_or_report(
      refdb::reference_connection(),
      [&] {
        refdb::library_file(library_folder(), dbname);
        return refdb::reference_connection_text(library_folder(), dbname, pwd);
      },
      {pwd});
}

void Sys_ConnDb::Conn_SQl() {
  std::vector<text::Text> secrets;
  open_or_report(
      refdb::server_connection(),
      [&] {
        const Settings& s = settings();
        secrets = {s.server_password()};
        return refdb::server_connection_text(s);
      },
      secrets);
}

void Sys_ConnDb::UpdateExcute(Text& sqlstr) {
  try {
    refdb::require_reference_connection().execute(sqlstr);
  } catch (const automation::AutomationError& e) {
    ui::show_message(e.description(), refdb::error_title);
  }
}

text::Text Sys_ConnDb::Get_RecordValue(Text& dt, Text& tj, Text& zd) {
  // The caller's tj comes back with its prefix: it is passed by reference.
  if (!tj.empty()) tj = u"where " + tj;
  const Text sql = u"select " + zd + u" from " + dt + u" " + tj;
  auto rs = automation::make_object<data::Recordset>();
  rs->open(sql, refdb::require_reference_connection());
  Text value;
  if (!rs->eof()) value = rs->value(0).to_text();  // a null first field is an error for the caller
  rs->close();
  return value;
}

}  // namespace core
