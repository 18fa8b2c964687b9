#include "dialogs/section_dialog.h"

#include "dialogs/way_points.h"
#include "macroform/word.h"
#include "platform/ui/message.h"

namespace dialogs {

using macroform::Steps;
using macroform::word;
using text::Text;
using text::TextView;

SectionDialog::SectionDialog(Text name, Text caption) : ui::Form(std::move(name), std::move(caption)) {}

SectionDialog::~SectionDialog() = default;

std::optional<Text> SectionDialog::way_point() const { return dialogs::way_point(name(), mode()); }

void SectionDialog::describe(Description description) { description_ = std::move(description); }

void SectionDialog::on_load() {
  Steps steps(description_.load_errors);
  steps.run([&] { fill_lists(); });
  steps.run([&] { unprotect(); });
  for (const Field& f : description_.fields)
    if (f.load) steps.run([&] { f.load(read(f.place)); });
  // A skipped step leaves its control as the lists or the empty box left it.
  if (description_.load_errors == OnError::skip_and_report && steps.failed()) {
    const automation::AutomationError& last = *steps.last_error();
    ui::show_message(last.description());
    // The opener hears that it was not shown rather than a success; the
    // error unloads the dialog unshown (ui::Form::load).
    automation::raise(last.number(), u"“" + caption() + u"”未能打开：" + last.description());
  }
}

void SectionDialog::commit_fields() {
  commit(
      [&] {
        for (const Field& f : description_.fields) write(f.place, f.value());
      },
      description_.jump_order);
}

void SectionDialog::clear_fields() {
  clear(
      [&] {
        for (const Field& f : description_.fields) write(f.place, f.cleared_text());
      },
      description_.jump_order);
}

void SectionDialog::add_entry_buttons(ui::Button& ok, ui::Button& clear_button, ui::Button& close_button,
                                      std::function<void()> on_ok) {
  layout().buttons({&ok, &clear_button, &close_button});
  set_default_button(ok);
  ok.on_click = std::move(on_ok);
  clear_button.on_click = [this] { clear_fields(); };
  close_button.on_click = [this] { close(); };
}

long long SectionDialog::base_number() const {
  automation::raise(automation::error::bad_argument, "对话框 " + text::to_utf8(name()) + " 没有编号");
}

Text SectionDialog::bookmark_name(const Place& place) const {
  if (place.kind == Place::Kind::numbered_bookmark)
    return place.name + text::number(base_number() + place.k) + place.suffix;
  return place.name;
}

namespace {

automation::Object& required(automation::Object* label) {
  if (!label) automation::raise(automation::error::object_required, "缺少对象: 录入标签");
  return *label;
}

}  // namespace

Text SectionDialog::read(const Place& place) {
  switch (place.kind) {
    case Place::Kind::bookmark:
    case Place::Kind::numbered_bookmark: return get_bookmark(bookmark_name(place));
    case Place::Kind::document_label: return document_caption(place.name);
    case Place::Kind::label_through: return place.get();
    case Place::Kind::entry_label: return required(entry_label_object()).default_text();
  }
  return {};
}

void SectionDialog::write(const Place& place, TextView value) {
  switch (place.kind) {
    case Place::Kind::bookmark:
    case Place::Kind::numbered_bookmark: return set_bookmark(bookmark_name(place), value);
    case Place::Kind::document_label: return set_document_caption(place.name, value);
    case Place::Kind::label_through: return place.set(value);
    case Place::Kind::entry_label: return required(entry_label_object()).set_default_text(value);
  }
}

void SectionDialog::set_bookmark(TextView name, TextView value) {
  Text n(name), v(value);
  MyQvd().SetBookMark(n, v);
}

Text SectionDialog::get_bookmark(TextView name) {
  Text n(name);
  return MyQvd().GetBookMark(n).to_text();
}

Text SectionDialog::document_caption(TextView control) {
  return word().active_document()->control_caption(control);
}

void SectionDialog::set_document_caption(TextView control, TextView caption) {
  word().active_document()->set_control_caption(control, caption);
}

void SectionDialog::save_document() { word().active_document()->save(); }

void SectionDialog::go_to_way_point(const std::optional<Text>& way_point) {
  if (way_point) word().selection().go_to_bookmark(*way_point);
}

void SectionDialog::commit(const std::function<void()>& write, JumpOrder order) {
  unprotect();
  write();
  if (order == JumpOrder::save_then_jump) {
    save_document();
    go_to_way_point();
  } else {
    go_to_way_point();
    save_document();
  }
  unload();
  protect();
}

void SectionDialog::clear(const std::function<void()>& reset, JumpOrder order) {
  if (!ui::ask_yes_no(u"确定要清除吗？")) return;
  commit(reset, order);
}

void SectionDialog::close() {
  unload();
  protect();
  go_to_way_point(close_way_point());
}

void SectionDialog::check_failed(TextView message, ui::Control* focus) {
  if (!message.empty()) ui::show_message(message);
  if (focus) focus->set_focus();
}

void SectionDialog::on_unload() {
  protect();
  go_to_way_point();
}

}  // namespace dialogs
