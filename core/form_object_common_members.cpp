// The part of Tavrin's member table both editions share, in virtual-table
// order: the database fields and members, the bookmark and cell members.
#include "core/form_object.h"

namespace core {

void add_common_form_object_members(automation::MemberTable<FormObject>& t) {
  t.field(0x40030000, u"strConn", &FormObject::strConn)
        .field(0x40030001, u"objConn", &FormObject::objConn)
        .field(0x40030002, u"objRs", &FormObject::objRs)
        .method(0x60030000, u"OpenDB", &FormObject::OpenDB)
        .method(0x60030001, u"CloseDB", &FormObject::CloseDB)
        .method(0x60030002, u"GetRecordSet", &FormObject::GetRecordSet, {u"sql"})
        .method(0x60030003, u"SetCell", &FormObject::SetCell, {u"Index", u"Row", u"Cell", u"Content"})
        .method(0x60030004, u"GetCell", &FormObject::GetCell, {u"Index", u"Row", u"Cell"})
        .method(0x60030005, u"SetBookMark", &FormObject::SetBookMark, {u"Name", u"Value"})
        .method(0x60030006, u"GetBookMark", &FormObject::GetBookMark, {u"Name"});
}

}  // namespace core
