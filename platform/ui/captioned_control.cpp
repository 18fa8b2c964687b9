#include "platform/ui/captioned_control.h"

namespace ui {

CaptionedControl::CaptionedControl(Text name, ControlKind kind, Text caption)
    : Control(std::move(name), kind), caption_(std::move(caption)) {}

void CaptionedControl::set_caption(TextView caption) {
  if (caption_ == caption) return;
  caption_ = Text(caption);
  changed(Property::caption);
}

}  // namespace ui
