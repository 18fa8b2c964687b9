#include "platform/ui/toolkit.h"

namespace ui {

namespace {
Toolkit*& current() {
  static Toolkit* toolkit = nullptr;
  return toolkit;
}
}  // namespace

void set_toolkit(Toolkit* toolkit) { current() = toolkit; }

Toolkit* current_toolkit() { return current(); }

Toolkit& toolkit() {
  if (!current()) automation::raise(automation::error::not_available, "没有可用的界面，无法显示对话框");
  return *current();
}

void show_status(text::TextView text) {
  if (current()) current()->show_status(text);
}

void show_modal(Form& form) {
  if (form.loaded()) automation::raise(400, "窗体已经显示，不能显示模态窗体");
  Toolkit& tk = toolkit();
  form.load();
  if (form.loaded()) tk.run_modal(form);
}

void show_modeless(Form& form) {
  if (form.loaded()) return;  // already shown: Show only brings it forward
  Toolkit& tk = toolkit();
  form.load();
  if (form.loaded()) tk.show_modeless(form);
}

void show_message(text::TextView text, text::TextView title) {
  toolkit().message_box(Message{text::Text(title), text::Text(text), Buttons::ok});
}

bool ask_yes_no(text::TextView text, text::TextView title) {
  return toolkit().message_box(Message{text::Text(title), text::Text(text), Buttons::yes_no}) == Answer::yes;
}

}  // namespace ui
