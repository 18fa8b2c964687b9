#pragma once
// The Sys_ConnDb automation class: the reference-database connection and
// queries offered to the form, and the setters of the picker and final-copy
// request. It keeps no state of its own: the connection and the request are
// module state of the library, shared by every Sys_ConnDb object.

#include <cstdint>

#include "platform/automation/member_table.h"
#include "platform/automation/object.h"
#include "platform/text/text.h"

namespace core {

class Sys_ConnDb : public automation::Object {
 public:
  using Text = text::Text;
  using ObjectRef = automation::Ref<automation::Object>;

  Sys_ConnDb();
  ~Sys_ConnDb() override;

  // ---- connections and queries ----
  void Conn_Access(Text& dbname, Text& uid, Text& pwd);
  void Conn_SQl();
  void UpdateExcute(Text& sqlstr);
  Text Get_RecordValue(Text& dt, Text& tj, Text& zd);
  // The part of strFullName up to and including its last path separator
  // ('\' or '/'); empty when it holds none.
  Text GetPath(Text strFullName);
  void Show_Form();

  // ---- request setters ----
  void SetInfoTpye(Text& InfoType, ObjectRef& Control, ObjectRef& Id);
  void Set_Fid(Text& FSID);
  void Set_Sid(ObjectRef& Control, ObjectRef& Id);
  void Set_Wfile(Text& fp, Text& fn, Text& QvdName, Text& QvdPdid);
  void Set_Dwlx(std::int16_t& dwpt_type);

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;
};

// The member table of Sys_ConnDb, the same in both editions
// (core/sys_conndb_members.cpp).
const automation::MemberTable<Sys_ConnDb>& sys_conndb_members();

}  // namespace core
