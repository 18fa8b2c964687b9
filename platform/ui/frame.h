#pragma once
// A frame: a border, an optional caption, and rows of controls inside it.

#include "platform/ui/captioned_control.h"
#include "platform/ui/layout.h"

namespace ui {

class Frame : public CaptionedControl {
 public:
  explicit Frame(Text name, Text caption = {});

  Layout& layout() { return layout_; }
  const Layout& layout() const { return layout_; }
  bool takes_focus() const override { return false; }

 protected:
  const automation::Dispatcher& member_table() const override;

 private:
  Layout layout_;
};

}  // namespace ui
