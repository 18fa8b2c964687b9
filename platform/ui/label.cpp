#include "platform/ui/label.h"

#include "platform/ui/members.h"

namespace ui {

using automation::ParamType;
using automation::Variant;

Label::Label(Text name, Text caption) : Control(std::move(name), ControlKind::label), caption_(std::move(caption)) {}

void Label::set_caption(TextView caption) {
  if (caption_ == caption) return;
  caption_ = Text(caption);
  changed(Property::caption);
}

void Label::set_color(TextColor color) {
  if (color_ == color) return;
  color_ = color;
  changed(Property::color);
}

const automation::InterfaceInfo& Label::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"Label", u"", {}};
    i.members.push_back(members::property(automation::dispid_value, u"Caption", ParamType::text));
    add_common_members(i);
    return i;
  }();
  return info;
}

Variant Label::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  Variant result;
  if (dispatch_common(member, kind, args, result)) return result;
  if (kind & automation::invoke_put) set_caption(args.back().to_text());
  else result = Variant(caption_);
  return result;
}

}  // namespace ui
