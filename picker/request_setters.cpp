// The setters of Sys_ConnDb that fill the request of Module1. None handles
// errors: a failure reaches the caller and leaves the request as it was.
#include "core/sys_conndb.h"
#include "picker/module1.h"

namespace core {

void Sys_ConnDb::SetInfoTpye(Text& InfoType, ObjectRef& Control, ObjectRef& Id) {
  // Converted first: text that is no number is a type mismatch and changes nothing.
  const std::int16_t kind = automation::Variant(InfoType).to_i2();
  picker::Module1& m = picker::module1();
  m.PickInfoType = kind;
  m.PickTarget = Control;
  m.PickTargetId = Id;
}

void Sys_ConnDb::Set_Fid(Text& FSID) { picker::module1().PickFsid = FSID; }

void Sys_ConnDb::Set_Sid(ObjectRef& Control, ObjectRef& Id) {
  picker::Module1& m = picker::module1();
  m.PickSubTarget = Control;
  m.PickSubTargetId = Id;
}

void Sys_ConnDb::Set_Wfile(Text& fp, Text& fn, Text& QvdName, Text& QvdPdid) {
  picker::Module1& m = picker::module1();
  m.CopySourcePath = fp;
  m.CopyFileName = fn;
  m.CopyQvdName = QvdName;
  m.CopyQvdPdid = QvdPdid;
}

void Sys_ConnDb::Set_Dwlx(std::int16_t& dwpt_type) { picker::module1().PickUnitType = dwpt_type; }

void Sys_ConnDb::Show_Form() {
  // The form this member was to show is never set, so it fails as calling
  // Show on nothing does.
  automation::raise(automation::error::object_required, "缺少对象");
}

}  // namespace core
