#pragma once
// The base of every dialog control: a name, enabled and visible, the form it
// sits on, and an automation face whose default member (DISPID 0) is what
// the control holds, so a dialog's label or text box can receive a picker's
// choice exactly like a label embedded in the document.

#include <cstdint>
#include <functional>

#include "platform/automation/member_table.h"
#include "platform/automation/object.h"
#include "platform/text/text.h"

namespace ui {

using text::Text;
using text::TextView;

class Form;

enum class ControlKind { label, text_box, combo_box, tick_box, button, list_box, frame, picture };

// What changed on a control, so a view can refresh just that.
enum class Property { caption, text, enabled, visible, items, selection, value, color, max_length };

enum class Alignment { left, center, right };

class Control : public automation::Object {
 public:
  Control(Text name, ControlKind kind) : name_(std::move(name)), kind_(kind) {}

  const Text& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  Form* form() const { return form_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool visible() const { return visible_; }
  void set_visible(bool on);
  // Whether Tab stops here (labels, frames and pictures never take focus).
  virtual bool takes_focus() const { return true; }

  // SetFocus: gives this control the focus of its form. A disabled or
  // invisible control cannot take the focus (error 5).
  void set_focus();

  // The members of the control's kind, as its member table gives them.
  const automation::InterfaceInfo& interface_info() const final;

 protected:
  // Tells the form's view that a property changed.
  void changed(Property what);
  // Runs an event handler of this control through its form, which shows an
  // untrapped error to the user instead of letting it escape the event.
  void fire(const std::function<void()>& handler);

  // The member table of the control's kind.
  virtual const automation::Dispatcher& member_table() const = 0;
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) final;
  // Members every control offers; kinds add their own before these.
  template <class C>
  static void add_common_members(automation::MemberTable<C>& table);

 private:
  friend class Form;
  Text name_;
  ControlKind kind_;
  Form* form_ = nullptr;  // cleared when the form goes away before the control
  bool enabled_ = true;
  bool visible_ = true;
};

// DISPIDs of the common members.
namespace dispid {
inline constexpr automation::DispId enabled = 0x10;
inline constexpr automation::DispId visible = 0x11;
inline constexpr automation::DispId name = 0x12;
inline constexpr automation::DispId set_focus = 0x13;
}  // namespace dispid

template <class C>
void Control::add_common_members(automation::MemberTable<C>& t) {
  t.property(dispid::enabled, u"Enabled", &Control::enabled, &Control::set_enabled)
      .property(dispid::visible, u"Visible", &Control::visible, &Control::set_visible)
      .property(dispid::name, u"Name", &Control::name)
      .method(dispid::set_focus, u"SetFocus", &Control::set_focus);
}

}  // namespace ui
