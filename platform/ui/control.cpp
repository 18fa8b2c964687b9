#include "platform/ui/control.h"

#include "platform/ui/form.h"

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

const automation::InterfaceInfo& Control::interface_info() const { return member_table().info(); }

Variant Control::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  return member_table().call(*this, member, kind, args);
}

}  // namespace ui
