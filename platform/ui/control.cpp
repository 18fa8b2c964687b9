#include "platform/ui/control.h"

#include "platform/ui/form.h"
#include "platform/ui/members.h"

namespace ui {

using automation::Variant;

void Control::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  changed(Property::enabled);
}

void Control::set_visible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  changed(Property::visible);
}

void Control::set_focus() {
  if (!takes_focus() || !enabled_ || !visible_)
    automation::raise(automation::error::bad_argument, "无效的过程调用或参数: 控件 " +
                                                           text::to_utf8(name_) + " 不能获得焦点");
  if (form_) form_->move_focus(*this);
}

void Control::changed(Property what) {
  if (form_ && form_->view()) form_->view()->control_changed(*this, what);
}

void Control::fire(const std::function<void()>& handler) {
  if (!handler) return;
  if (form_) form_->run_handler(handler);
  else handler();
}

void Control::add_common_members(automation::InterfaceInfo& info) {
  using automation::ParamType;
  info.members.push_back(members::property(dispid::enabled, u"Enabled", ParamType::boolean));
  info.members.push_back(members::property(dispid::visible, u"Visible", ParamType::boolean));
  info.members.push_back(members::property(dispid::name, u"Name", ParamType::text, false));
  info.members.push_back(members::method(dispid::set_focus, u"SetFocus"));
}

bool Control::dispatch_common(const automation::Member& member, unsigned kind,
                              std::vector<Variant>& args, Variant& result) {
  const bool put = kind & automation::invoke_put;
  switch (member.id) {
    case dispid::enabled:
      if (put) set_enabled(args.back().to_bool());
      else result = Variant(enabled_);
      return true;
    case dispid::visible:
      if (put) set_visible(args.back().to_bool());
      else result = Variant(visible_);
      return true;
    case dispid::name:
      result = Variant(name_);
      return true;
    case dispid::set_focus:
      set_focus();
      return true;
    default:
      return false;
  }
}

}  // namespace ui
