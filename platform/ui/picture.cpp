#include "platform/ui/picture.h"

namespace ui {

Picture::Picture(Text name) : Control(std::move(name), ControlKind::picture) {}

void Picture::set_image(std::filesystem::path file) {
  image_ = std::move(file);
  changed(Property::value);
}

const automation::Dispatcher& Picture::member_table() const {
  static const automation::MemberTable<Picture> table = [] {
    automation::MemberTable<Picture> t(u"Image", u"");
    add_common_members(t);
    return t;
  }();
  return table;
}

}  // namespace ui
