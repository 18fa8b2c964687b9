#pragma once
// The one shared instance of a dialog kind: created when first touched,
// destroyed after it has unloaded, so the next showing starts afresh.
//
//   ui::FormSlot<Jjzz>& jjzz = ui::shared_slot<Jjzz>();
//   jjzz.get().Num = 3124;   // properties before it loads
//   jjzz.show_modal();       // returns when it has unloaded

#include <memory>

#include "platform/ui/toolkit.h"

namespace ui {

template <class F>
class FormSlot {
 public:
  // The instance; a fresh one when none exists or the last one unloaded.
  F& get() {
    if (!form_ || (form_->state() == FormState::unloaded && busy_ == 0)) form_ = std::make_unique<F>();
    return *form_;
  }
  bool exists() const { return form_ != nullptr; }

  void show_modal() {
    F& form = get();
    ++busy_;
    struct Done {
      FormSlot* slot;
      ~Done() {
        if (--slot->busy_ == 0 && slot->form_ && slot->form_->state() != FormState::loaded)
          slot->form_.reset();
      }
    } done{this};
    ui::show_modal(form);
  }

  void show_modeless() {
    F& form = get();
    ui::show_modeless(form);
    if (form.state() == FormState::unloaded && busy_ == 0) form_.reset();
  }

 private:
  std::unique_ptr<F> form_;
  int busy_ = 0;
};

// The one slot of the dialog kind F in this library (a ShowForm member's).
template <class F>
FormSlot<F>& shared_slot() {
  static FormSlot<F> slot;
  return slot;
}

}  // namespace ui
