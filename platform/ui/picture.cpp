#include "platform/ui/picture.h"

#include "platform/ui/members.h"

namespace ui {

using automation::Variant;

Picture::Picture(Text name) : Control(std::move(name), ControlKind::picture) {}

void Picture::set_image(std::filesystem::path file) {
  image_ = std::move(file);
  changed(Property::value);
}

const automation::InterfaceInfo& Picture::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"Image", u"", {}};
    add_common_members(i);
    return i;
  }();
  return info;
}

Variant Picture::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  Variant result;
  dispatch_common(member, kind, args, result);
  return result;
}

}  // namespace ui
