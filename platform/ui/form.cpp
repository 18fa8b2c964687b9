#include "platform/ui/form.h"

#include "platform/ui/message.h"

namespace ui {

Form::Form(Text name, Text caption) : name_(std::move(name)), caption_(std::move(caption)) {}

Form::~Form() {
  // Controls may outlive their form (a picker request holds a receiving
  // control); they then stand alone.
  for (auto& c : controls_) c->form_ = nullptr;
}

void Form::set_caption(TextView caption) {
  if (caption_ == caption) return;
  caption_ = Text(caption);
  if (view_) view_->caption_changed();
}

Control* Form::find(TextView name) const {
  for (const auto& c : controls_)
    if (c->name() == name) return c.get();
  return nullptr;
}

void Form::adopt(Control* control) {
  control->form_ = this;
  controls_.emplace_back(control);
}

void Form::load() {
  state_ = FormState::loaded;
  try {
    on_load();
  } catch (...) {
    if (loaded()) {
      try {
        unload();
      } catch (...) {
        // The Load error is the one the caller needs to hear about.
      }
    }
    throw;
  }
}

void Form::unload() {
  if (state_ != FormState::loaded) return;
  // Marked first, so an Unload event that itself unloads runs only once.
  state_ = FormState::unloaded;
  struct Notify {
    Form* form;
    ~Notify() {
      if (form->view_) form->view_->form_unloaded(form->unload_reason_);
    }
  } notify{this};
  on_unload();
}

void Form::close_box() {
  if (!loaded()) return;
  unload_reason_ = UnloadReason::close_box;
  run_handler([this] { unload(); });
}

void Form::set_enter_button(Control& control, Button& button) {
  for (auto& [c, b] : enter_buttons_)
    if (c == &control) {
      b = &button;
      return;
    }
  enter_buttons_.emplace_back(&control, &button);
}

namespace {
bool takes_enter_itself(const Control* c) {
  return c && c->kind() == ControlKind::text_box && static_cast<const TextBox*>(c)->multi_line();
}
}  // namespace

Button* Form::enter_target() const {
  if (takes_enter_itself(focus_)) return nullptr;
  if (focus_ && focus_->kind() == ControlKind::button) return static_cast<Button*>(focus_);
  for (const auto& [c, b] : enter_buttons_)
    if (c == focus_) return b;
  return default_button_;
}

bool Form::press_enter() {
  if (takes_enter_itself(focus_)) return false;
  if (Button* target = enter_target()) target->click();
  return true;
}

void Form::move_focus(Control& control) {
  focus_ = &control;
  if (view_) view_->focus_changed(control);
}

void Form::run_handler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    show_message(automation::error_from(e).description());
  }
}

}  // namespace ui
