#include "platform/ui/frame.h"

#include "platform/ui/members.h"

namespace ui {

Frame::Frame(Text name, Text caption)
    : CaptionedControl(std::move(name), ControlKind::frame, std::move(caption)) {}

const automation::Dispatcher& Frame::member_table() const {
  static const automation::MemberTable<Frame> table = captioned_members<Frame>(u"Frame", members::caption);
  return table;
}

}  // namespace ui
