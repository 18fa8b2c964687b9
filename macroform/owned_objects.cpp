#include "macroform/owned_objects.h"

#include "macroform/protection_steps.h"

namespace macroform {

OwnedObjects::OwnedObjects() = default;

OwnedObjects::~OwnedObjects() = default;

core::FormObject& OwnedObjects::MyQvd() {
  if (!my_qvd_) my_qvd_ = automation::make_object<core::FormObject>();
  return *my_qvd_;
}

core::Sys_ConnDb& OwnedObjects::MyConnDb() {
  if (!my_conn_db_) my_conn_db_ = automation::make_object<core::Sys_ConnDb>();
  return *my_conn_db_;
}

void OwnedObjects::unprotect() { (MyQvd().*protection_steps().unprotect)(); }

void OwnedObjects::protect() { (MyQvd().*protection_steps().protect)(); }

}  // namespace macroform
