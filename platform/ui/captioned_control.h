#pragma once
// A control whose own member is its caption (label, frame, button): the
// caption, its change notice, and the dispatch of Caption beside the members
// every control has.

#include "platform/ui/control.h"

namespace ui {

class CaptionedControl : public Control {
 public:
  const Text& caption() const { return caption_; }
  void set_caption(TextView caption);

 protected:
  CaptionedControl(Text name, ControlKind kind, Text caption);
  // An interface of the common members and Caption under `caption_id`
  // (DISPID 0 where the caption is the default member).
  static automation::InterfaceInfo captioned_interface(text::TextView interface_name,
                                                       automation::DispId caption_id);
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  Text caption_;
};

}  // namespace ui
