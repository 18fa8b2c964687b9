#pragma once
// A control whose own member is its caption (label, frame, button): the
// caption, its change notice, and a member table of Caption and the members
// every control has.

#include "platform/ui/control.h"

namespace ui {

class CaptionedControl : public Control {
 public:
  const Text& caption() const { return caption_; }
  void set_caption(TextView caption);

 protected:
  CaptionedControl(Text name, ControlKind kind, Text caption);
  // A table of Caption under `caption_id` (DISPID 0 where the caption is
  // the default member) and the common members.
  template <class C>
  static automation::MemberTable<C> captioned_members(text::TextView interface_name,
                                                      automation::DispId caption_id) {
    automation::MemberTable<C> t(Text(interface_name), u"");
    t.property(caption_id, u"Caption", &CaptionedControl::caption, &CaptionedControl::set_caption);
    add_common_members(t);
    return t;
  }

 private:
  Text caption_;
};

}  // namespace ui
