// The part of Tavrin's member table both editions share, in virtual-table
// order: the database fields and members, the bookmark and cell members.
#include "core/tavrin.h"

namespace core {

void add_common_tavrin_members(automation::MemberTable<Tavrin>& t) {
  t.field(0x40030000, u"strConn", &Tavrin::strConn)
        .field(0x40030001, u"objConn", &Tavrin::objConn)
        .field(0x40030002, u"objRs", &Tavrin::objRs)
        .method(0x60030000, u"OpenDB", &Tavrin::OpenDB)
        .method(0x60030001, u"CloseDB", &Tavrin::CloseDB)
        .method(0x60030002, u"GetRecordSet", &Tavrin::GetRecordSet, {u"sql"})
        .method(0x60030003, u"SetCell", &Tavrin::SetCell, {u"Index", u"Row", u"Cell", u"Content"})
        .method(0x60030004, u"GetCell", &Tavrin::GetCell, {u"Index", u"Row", u"Cell"})
        .method(0x60030005, u"SetBookMark", &Tavrin::SetBookMark, {u"Name", u"Value"})
        .method(0x60030006, u"GetBookMark", &Tavrin::GetBookMark, {u"Name"});
}

}  // namespace core
