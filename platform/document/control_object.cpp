#include "platform/document/control_object.h"

#include "platform/automation/error.h"

namespace document {
namespace {

using automation::InterfaceInfo;
using automation::Member;
using automation::ParamType;
using automation::Variant;

constexpr automation::DispId dispid_name = 0x60020001;
constexpr automation::DispId dispid_caption = 0x60020002;  // a check box's Caption

const InterfaceInfo& label_interface() {
  static const InterfaceInfo info{
      u"DocumentLabel", u"{6F1D2C41-3B7A-4E0C-9A51-1C2D3E4F5A61}",
      {Member{automation::dispid_value, u"Caption", automation::invoke_get | automation::invoke_put,
              {}, true, ParamType::text},
       Member{dispid_name, u"Name", automation::invoke_get, {}, true, ParamType::text}}};
  return info;
}

const InterfaceInfo& checkbox_interface() {
  static const InterfaceInfo info{
      u"DocumentCheckBox", u"{6F1D2C41-3B7A-4E0C-9A51-1C2D3E4F5A62}",
      {Member{automation::dispid_value, u"Value", automation::invoke_get | automation::invoke_put,
              {}, true, ParamType::boolean},
       Member{dispid_name, u"Name", automation::invoke_get, {}, true, ParamType::text},
       Member{dispid_caption, u"Caption", automation::invoke_get, {}, true, ParamType::text}}};
  return info;
}

class ControlObject final : public automation::Object {
 public:
  ControlObject(std::weak_ptr<Document> doc, Text name, ControlKind kind)
      : doc_(std::move(doc)), name_(std::move(name)), kind_(kind) {}

  const InterfaceInfo& interface_info() const override {
    return kind_ == ControlKind::checkbox ? checkbox_interface() : label_interface();
  }

 protected:
  Variant dispatch(const Member& member, unsigned kind, std::vector<Variant>& args) override {
    if (member.id == dispid_name) return Variant(name_);
    std::shared_ptr<Document> doc = doc_.lock();
    if (!doc || doc->closed())
      automation::raise(error_object_deleted,
                        "对象已被删除。（控件“" + text::to_utf8(name_) + "”所在的文档已关闭）");
    if (!doc->has_control(name_))
      automation::raise(automation::error::collection_member_missing,
                        "集合所要求的成员不存在。（控件“" + text::to_utf8(name_) + "”）");
    const bool put = (kind & automation::invoke_put) != 0;
    if (kind_ == ControlKind::checkbox && member.id == automation::dispid_value) {
      if (put) {
        doc->set_checkbox_value(name_, args.back().to_bool());
        return {};
      }
      return Variant(doc->checkbox_value(name_));
    }
    if (put) {
      doc->set_control_caption(name_, args.back().to_text());
      return {};
    }
    return Variant(doc->control_caption(name_));
  }

 private:
  std::weak_ptr<Document> doc_;
  Text name_;
  ControlKind kind_;
};

}  // namespace

automation::Ref<automation::Object> control_object(std::shared_ptr<Document> doc, TextView name) {
  const ControlKind kind = doc->control_kind(name);  // raises when missing
  return automation::make_object<ControlObject>(std::weak_ptr<Document>(doc), Text(name), kind);
}

}  // namespace document
