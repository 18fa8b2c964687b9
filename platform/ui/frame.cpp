#include "platform/ui/frame.h"

#include "platform/ui/members.h"

namespace ui {

using automation::ParamType;
using automation::Variant;

Frame::Frame(Text name, Text caption) : Control(std::move(name), ControlKind::frame), caption_(std::move(caption)) {}

void Frame::set_caption(TextView caption) {
  if (caption_ == caption) return;
  caption_ = Text(caption);
  changed(Property::caption);
}

const automation::InterfaceInfo& Frame::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"Frame", u"", {}};
    i.members.push_back(members::property(members::caption, u"Caption", ParamType::text));
    add_common_members(i);
    return i;
  }();
  return info;
}

Variant Frame::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  Variant result;
  if (dispatch_common(member, kind, args, result)) return result;
  if (kind & automation::invoke_put) set_caption(args.back().to_text());
  else result = Variant(caption_);
  return result;
}

}  // namespace ui
