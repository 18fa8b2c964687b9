// The published members of Sys_ConnDb, in virtual-table order. The same in
// both editions; only the interface's GUID differs. A form's bindings may
// call the request setters alone, and Set_Wfile only with the form's own
// path and file name (the final copy copies the file it names).
#include "core/edition.h"
#include "core/sys_conndb.h"

namespace core {

const automation::MemberTable<Sys_ConnDb>& sys_conndb_members() {
  static const automation::MemberTable<Sys_ConnDb> table = [] {
    const ClassIdentity& id = edition().sys_conndb;
    automation::MemberTable<Sys_ConnDb> t(id.interface_name, id.iid);
    t.method(0x60030000, u"Conn_Access", &Sys_ConnDb::Conn_Access, {u"dbname", u"uid", u"pwd"})
        .method(0x60030001, u"Conn_SQl", &Sys_ConnDb::Conn_SQl)
        .method(0x60030002, u"UpdateExcute", &Sys_ConnDb::UpdateExcute, {u"sqlstr"})
        .method(0x60030003, u"Get_RecordValue", &Sys_ConnDb::Get_RecordValue, {u"dt", u"tj", u"zd"})
        .method(0x60030004, u"GetPath", &Sys_ConnDb::GetPath, {u"strFullName"})
        .method(0x60030005, u"Show_Form", &Sys_ConnDb::Show_Form)
        .method(0x60030006, u"SetInfoTpye", &Sys_ConnDb::SetInfoTpye, {u"InfoType", u"Control", u"Id"})
        .bindable()
        .method(0x60030007, u"Set_Fid", &Sys_ConnDb::Set_Fid, {u"FSID"})
        .bindable()
        .method(0x60030008, u"Set_Sid", &Sys_ConnDb::Set_Sid, {u"Control", u"Id"})
        .bindable()
        .method(0x60030009, u"Set_Wfile", &Sys_ConnDb::Set_Wfile, {u"fp", u"fn", u"QvdName", u"QvdPdid"})
        .bindable({automation::BindingSource::document_path, automation::BindingSource::document_name})
        .method(0x6003000a, u"Set_Dwlx", &Sys_ConnDb::Set_Dwlx, {u"dwpt_type"})
        .bindable();
    return t;
  }();
  return table;
}

}  // namespace core
