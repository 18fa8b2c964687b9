#include "platform/ui/frame.h"

#include "platform/ui/members.h"

namespace ui {

Frame::Frame(Text name, Text caption)
    : CaptionedControl(std::move(name), ControlKind::frame, std::move(caption)) {}

const automation::InterfaceInfo& Frame::interface_info() const {
  static const automation::InterfaceInfo info = captioned_interface(u"Frame", members::caption);
  return info;
}

}  // namespace ui
