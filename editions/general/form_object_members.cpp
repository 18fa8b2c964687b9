// The published members of Tavrin in the general edition, in virtual-table
// order. The protection members carry the general edition's names. A form's
// bindings may call the entry members (the dialogs and the completeness
// check) and nothing else.
#include "core/edition.h"
#include "core/form_object.h"

namespace core {

const automation::MemberTable<FormObject>& form_object_members() {
  using JL = void (FormObject::*)(std::int16_t&);
  static const automation::MemberTable<FormObject> table = [] {
    const ClassIdentity& id = edition().form_object;
    automation::MemberTable<FormObject> t(id.interface_name, id.iid);
    add_common_form_object_members(t);
    t.method(0x60030007, u"File_UnProtect", &FormObject::File_UnProtect)
        .method(0x60030008, u"File_Protect", &FormObject::File_Protect)
        .method(0x60030009, u"Protect_1", &FormObject::Protect_1)
        .method(0x6003000a, u"ShowForm_XWQK", &FormObject::ShowForm_XWQK)
        .bindable()
        .method(0x6003000b, u"ShowForm_JBXX", &FormObject::ShowForm_JBXX)
        .bindable()
        .method(0x6003000c, u"ShowForm_Basic", &FormObject::ShowForm_Basic)
        .bindable()
        .method(0x6003000d, u"ShowForm_SQZ", &FormObject::ShowForm_SQZ)
        .bindable()
        .method(0x6003000e, u"ShowForm_JL", static_cast<JL>(&FormObject::ShowForm_JL), {u"Num"})
        .bindable()
        .method(0x6003000f, u"Set_SBM", &FormObject::Set_SBM)
        .method(0x60030010, u"ShowForm_SBXM", &FormObject::ShowForm_SBXM)
        .bindable()
        .method(0x60030011, u"ShowForm_WJBF", &FormObject::ShowForm_WJBF)
        .bindable()
        .method(0x60030012, u"Check_data", &FormObject::Check_data)
        .bindable();
    return t;
  }();
  return table;
}

}  // namespace core
