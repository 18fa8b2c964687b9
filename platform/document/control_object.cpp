#include "platform/document/control_object.h"

#include "platform/automation/error.h"
#include "platform/automation/member_table.h"

namespace document {
namespace {

using automation::InterfaceInfo;
using automation::Member;
using automation::MemberTable;
using automation::Variant;

constexpr automation::DispId dispid_name = 0x60020001;
constexpr automation::DispId dispid_caption = 0x60020002;  // a check box's Caption

class ControlObject final : public automation::Object {
 public:
  ControlObject(std::weak_ptr<Document> doc, Text name, ControlKind kind)
      : doc_(std::move(doc)), name_(std::move(name)), kind_(kind) {}

  const Text& name() const { return name_; }
  Text caption() const { return live()->control_caption(name_); }
  void set_caption(TextView caption) { live()->set_control_caption(name_, caption); }
  bool value() const { return live()->checkbox_value(name_); }
  void set_value(bool ticked) { live()->set_checkbox_value(name_, ticked); }

  const InterfaceInfo& interface_info() const override { return members().info(); }

 protected:
  Variant dispatch(const Member& member, unsigned kind, std::vector<Variant>& args) override {
    return members().call(*this, member, kind, args);
  }

 private:
  const MemberTable<ControlObject>& members() const;

  // The document, while it is open and still holds the control.
  std::shared_ptr<Document> live() const {
    std::shared_ptr<Document> doc = doc_.lock();
    if (!doc || doc->closed())
      automation::raise(error_object_deleted,
                        "对象已被删除。（控件“" + text::to_utf8(name_) + "”所在的文档已关闭）");
    if (!doc->has_control(name_))
      automation::raise(automation::error::collection_member_missing,
                        "集合所要求的成员不存在。（控件“" + text::to_utf8(name_) + "”）");
    return doc;
  }

  std::weak_ptr<Document> doc_;
  Text name_;
  ControlKind kind_;
};

// A label's default member is its Caption, a check box's its Value.
MemberTable<ControlObject> table_for(ControlKind kind) {
  if (kind == ControlKind::checkbox) {
    MemberTable<ControlObject> t(u"DocumentCheckBox", u"{6F1D2C41-3B7A-4E0C-9A51-1C2D3E4F5A62}");
    t.property(automation::dispid_value, u"Value", &ControlObject::value, &ControlObject::set_value)
        .property(dispid_name, u"Name", &ControlObject::name)
        .property(dispid_caption, u"Caption", &ControlObject::caption);
    return t;
  }
  MemberTable<ControlObject> t(u"DocumentLabel", u"{6F1D2C41-3B7A-4E0C-9A51-1C2D3E4F5A61}");
  t.property(automation::dispid_value, u"Caption", &ControlObject::caption, &ControlObject::set_caption)
      .property(dispid_name, u"Name", &ControlObject::name);
  return t;
}

const MemberTable<ControlObject>& ControlObject::members() const {
  static const MemberTable<ControlObject> label = table_for(ControlKind::label);
  static const MemberTable<ControlObject> checkbox = table_for(ControlKind::checkbox);
  return kind_ == ControlKind::checkbox ? checkbox : label;
}

}  // namespace

automation::Ref<automation::Object> control_object(std::shared_ptr<Document> doc, TextView name) {
  const ControlKind kind = doc->control_kind(name);  // raises when missing
  return automation::make_object<ControlObject>(std::weak_ptr<Document>(doc), Text(name), kind);
}

}  // namespace document
