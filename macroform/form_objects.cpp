#include "macroform/form_objects.h"

#include "macroform/protection_steps.h"

namespace macroform {

FormObjects::FormObjects() = default;

FormObjects::~FormObjects() = default;

core::Tavrin& FormObjects::MyQvd() {
  if (!my_qvd_) my_qvd_ = automation::make_object<core::Tavrin>();
  return *my_qvd_;
}

core::Sys_ConnDb& FormObjects::MyConnDb() {
  if (!my_conn_db_) my_conn_db_ = automation::make_object<core::Sys_ConnDb>();
  return *my_conn_db_;
}

void FormObjects::unprotect() { (MyQvd().*protection_steps().unprotect)(); }

void FormObjects::protect() { (MyQvd().*protection_steps().protect)(); }

}  // namespace macroform
