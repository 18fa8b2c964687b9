#include "platform/ui/captioned_control.h"

#include "platform/ui/members.h"

namespace ui {

using automation::Variant;

CaptionedControl::CaptionedControl(Text name, ControlKind kind, Text caption)
    : Control(std::move(name), kind), caption_(std::move(caption)) {}

void CaptionedControl::set_caption(TextView caption) {
  if (caption_ == caption) return;
  caption_ = Text(caption);
  changed(Property::caption);
}

automation::InterfaceInfo CaptionedControl::captioned_interface(text::TextView interface_name,
                                                                automation::DispId caption_id) {
  automation::InterfaceInfo i{Text(interface_name), u"", {}};
  i.members.push_back(members::property(caption_id, u"Caption", automation::ParamType::text));
  add_common_members(i);
  return i;
}

Variant CaptionedControl::dispatch(const automation::Member& member, unsigned kind,
                                   std::vector<Variant>& args) {
  Variant result;
  if (dispatch_common(member, kind, args, result)) return result;
  if (kind & automation::invoke_put) set_caption(args.back().to_text());
  else result = Variant(caption_);
  return result;
}

}  // namespace ui
