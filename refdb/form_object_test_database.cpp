// Tavrin's own connection to the test database beside the library, held in
// its public fields. strConn carries the test database's password, as the
// form's macros expect to read it; it is never logged.
#include "core/edition.h"
#include "core/settings.h"
#include "core/form_object.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/ui/message.h"
#include "refdb/connection_texts.h"

namespace core {

namespace {

automation::Object& require(const automation::Ref<automation::Object>& object) {
  if (!object) automation::raise(91, "对象变量或 With 块变量未设置");
  return *object;
}

bool is_open(automation::Object& connection) { return connection.get(u"State").to_i4() == data::Connection::state_open; }

// Message boxes of these members carry the library's own title.
void report(const automation::AutomationError& e, const text::Text& secret) {
  ui::show_message(data::scrub(e.description(), {secret}), edition().typelib_name);
}

}  // namespace

void FormObject::OpenDB() {
  text::Text password;
  try {
    objConn = automation::make_object<data::Connection>();
    password = settings().testdb_password();
    strConn = refdb::test_connection_text(library_folder(), password);
    if (!is_open(*objConn)) {
      objConn->put(u"ConnectionString", automation::Variant(strConn));
      objConn->call(u"Open");
    }
  } catch (const automation::AutomationError& e) {
    report(e, password);
  }
}

FormObject::ObjectRef FormObject::GetRecordSet(Text& sql) {
  automation::Object& connection = require(objConn);
  if (!is_open(connection)) connection.call(u"Open");
  std::vector<automation::Variant> args{automation::Variant(sql)};
  objRs = connection.call(u"Execute", args).to_object();
  return objRs;
}

void FormObject::CloseDB() {
  try {
    automation::Object& connection = require(objConn);
    if (is_open(connection)) connection.call(u"Close");
  } catch (const automation::AutomationError& e) {
    report(e, {});
  }
}

}  // namespace core
