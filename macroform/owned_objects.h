#pragma once
// The objects a macro form owns, each created the first time it is used:
// its document object (MyQvd) and its Sys_ConnDb for picker requests
// (MyConnDb); and the edition's protection steps called on its MyQvd.

#include "core/sys_conndb.h"
#include "core/form_object.h"

namespace macroform {

class OwnedObjects {
 public:
  OwnedObjects();
  ~OwnedObjects();

  core::FormObject& MyQvd();
  core::Sys_ConnDb& MyConnDb();

  void unprotect();  // UnProtect, in the general edition File_UnProtect
  void protect();    // Protect, in the general edition File_Protect

 private:
  automation::Ref<core::FormObject> my_qvd_;
  automation::Ref<core::Sys_ConnDb> my_conn_db_;
};

}  // namespace macroform
