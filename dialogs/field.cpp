#include "dialogs/field.h"

#include "macroform/entry_marker.h"

namespace dialogs {

using text::Text;
using text::TextView;

Field Field::written_only() && {
  load = nullptr;
  return std::move(*this);
}

Field Field::loaded_with(std::function<void(TextView)> f) && {
  load = std::move(f);
  return std::move(*this);
}

Field Field::written_as(std::function<Text()> f) && {
  value = std::move(f);
  return std::move(*this);
}

Text Field::cleared_text() const {
  if (cleared) return *cleared;
  return place.is_label() ? Text(macroform::entry_marker) : Text();
}

namespace fields {

Place bookmark(TextView name) { return Place{.kind = Place::Kind::bookmark, .name = Text(name)}; }

Place entry_bookmark(int k, TextView suffix) { return numbered_bookmark(u"S_", k, suffix); }

Place numbered_bookmark(TextView prefix, int k, TextView suffix) {
  return Place{.kind = Place::Kind::numbered_bookmark, .name = Text(prefix), .k = k, .suffix = Text(suffix)};
}

Place document_label(TextView name) { return Place{.kind = Place::Kind::document_label, .name = Text(name)}; }

Place label_through(std::function<Text()> get, std::function<void(TextView)> set) {
  return Place{.kind = Place::Kind::label_through, .get = std::move(get), .set = std::move(set)};
}

Field text_of(Place place, ui::TextBox& box, Spaces spaces) {
  const bool label = place.is_label();
  return Field{
      .place = std::move(place),
      .value = [&box, spaces] { return spaces == Spaces::trimmed ? text::trim(box.text()) : box.text(); },
      .load = [&box, label](TextView t) { box.set_text(label ? text::remove_all(t, macroform::entry_marker) : Text(t)); },
  };
}

Field caption_of(Place place, ui::Label& holder) {
  return Field{
      .place = std::move(place),
      .value = [&holder] { return holder.caption(); },
      .load = [&holder](TextView t) { holder.set_caption(t); },
      .cleared = Text(),
  };
}

Field choice_of(Place place, ui::ComboBox& list, Spaces spaces) {
  return Field{
      .place = std::move(place),
      .value = [&list, spaces] { return spaces == Spaces::trimmed ? text::trim(list.text()) : list.text(); },
      .load = [&list](TextView t) {
        if (!t.empty()) list.select_text(t);
      },
  };
}

Field state_of(Place place, ui::TickBox& box) {
  return Field{
      .place = std::move(place),
      .value = [&box] { return Text(box.is_ticked() ? u"1" : u"0"); },
      .load = [&box](TextView t) { box.set_value(t.empty() || t == u"0" ? ui::TickBox::unticked : ui::TickBox::ticked); },
  };
}

Field mark_of(Place place, ui::TickBox& box) {
  return Field{
      .place = std::move(place),
      .value = [&box] { return Text(box.is_ticked() ? u"√" : u""); },
  };
}

}  // namespace fields

}  // namespace dialogs
