// The published members of Tavrin in the special edition, in virtual-table
// order. A form's bindings may call the entry members (the dialogs and the
// completeness check) and nothing else.
#include "core/edition.h"
#include "core/form_object.h"

namespace core {

const automation::MemberTable<FormObject>& form_object_members() {
  using JL = void (FormObject::*)(std::int16_t&, FormObject::ObjectRef&);
  static const automation::MemberTable<FormObject> table = [] {
    const ClassIdentity& id = edition().form_object;
    automation::MemberTable<FormObject> t(id.interface_name, id.iid);
    add_common_form_object_members(t);
    t.method(0x60030007, u"UnProtect", &FormObject::UnProtect)
        .method(0x60030008, u"Protect", &FormObject::Protect)
        .method(0x60030009, u"Protect_1", &FormObject::Protect_1)
        .method(0x6003000a, u"ShowForm_ZYXL", &FormObject::ShowForm_ZYXL, {u"Num_1", u"QZSJ_Object_1"})
        .bindable()
        .method(0x6003000b, u"ShowForm_JJZZ", &FormObject::ShowForm_JJZZ, {u"Num_1", u"SJ_Object_1"})
        .bindable()
        .method(0x6003000c, u"ShowForm_CGJL", &FormObject::ShowForm_CGJL, {u"Num_1", u"Mtype_1", u"SJ_Object_1"})
        .bindable()
        .method(0x6003000d, u"ShowForm_JBXX", &FormObject::ShowForm_JBXX)
        .bindable()
        .method(0x6003000e, u"ShowForm_Basic", &FormObject::ShowForm_Basic)
        .bindable()
        .method(0x6003000f, u"ShowForm_SQZ", &FormObject::ShowForm_SQZ)
        .bindable()
        .method(0x60030010, u"ShowForm_JL", static_cast<JL>(&FormObject::ShowForm_JL), {u"Num_1", u"QZNY_Object_1"})
        .bindable()
        .method(0x60030011, u"Set_SBM", &FormObject::Set_SBM)
        .method(0x60030012, u"ShowForm_SBXM", &FormObject::ShowForm_SBXM)
        .bindable()
        .method(0x60030013, u"ShowForm_WJBF", &FormObject::ShowForm_WJBF)
        .bindable()
        .method(0x60030014, u"Check_data", &FormObject::Check_data)
        .bindable();
    return t;
  }();
  return table;
}

}  // namespace core
