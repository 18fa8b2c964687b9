#pragma once
// A frame: a border, an optional caption, and rows of controls inside it.

#include "platform/ui/control.h"
#include "platform/ui/layout.h"

namespace ui {

class Frame : public Control {
 public:
  explicit Frame(Text name, Text caption = {});

  const Text& caption() const { return caption_; }
  void set_caption(TextView caption);
  Layout& layout() { return layout_; }
  const Layout& layout() const { return layout_; }
  bool takes_focus() const override { return false; }

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  Text caption_;
  Layout layout_;
};

}  // namespace ui
