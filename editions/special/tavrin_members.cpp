// The published members of Tavrin in the special edition, in virtual-table
// order. A form's bindings may call the entry members (the dialogs and the
// completeness check) and nothing else.
#include "core/edition.h"
#include "core/tavrin.h"

namespace core {

const automation::MemberTable<Tavrin>& tavrin_members() {
  using JL = void (Tavrin::*)(std::int16_t&, Tavrin::ObjectRef&);
  static const automation::MemberTable<Tavrin> table = [] {
    const ClassIdentity& id = edition().tavrin;
    automation::MemberTable<Tavrin> t(id.interface_name, id.iid);
    add_common_tavrin_members(t);
    t.method(0x60030007, u"UnProtect", &Tavrin::UnProtect)
        .method(0x60030008, u"Protect", &Tavrin::Protect)
        .method(0x60030009, u"Protect_1", &Tavrin::Protect_1)
        .method(0x6003000a, u"ShowForm_ZYXL", &Tavrin::ShowForm_ZYXL, {u"Num_1", u"QZSJ_Object_1"})
        .bindable()
        .method(0x6003000b, u"ShowForm_JJZZ", &Tavrin::ShowForm_JJZZ, {u"Num_1", u"SJ_Object_1"})
        .bindable()
        .method(0x6003000c, u"ShowForm_CGJL", &Tavrin::ShowForm_CGJL, {u"Num_1", u"Mtype_1", u"SJ_Object_1"})
        .bindable()
        .method(0x6003000d, u"ShowForm_JBXX", &Tavrin::ShowForm_JBXX)
        .bindable()
        .method(0x6003000e, u"ShowForm_Basic", &Tavrin::ShowForm_Basic)
        .bindable()
        .method(0x6003000f, u"ShowForm_SQZ", &Tavrin::ShowForm_SQZ)
        .bindable()
        .method(0x60030010, u"ShowForm_JL", static_cast<JL>(&Tavrin::ShowForm_JL), {u"Num_1", u"QZNY_Object_1"})
        .bindable()
        .method(0x60030011, u"Set_SBM", &Tavrin::Set_SBM)
        .method(0x60030012, u"ShowForm_SBXM", &Tavrin::ShowForm_SBXM)
        .bindable()
        .method(0x60030013, u"ShowForm_WJBF", &Tavrin::ShowForm_WJBF)
        .bindable()
        .method(0x60030014, u"Check_data", &Tavrin::Check_data)
        .bindable();
    return t;
  }();
  return table;
}

}  // namespace core
