#include "picker/list_filler.h"

namespace picker {

ListFiller::ListFiller(ui::ListBox& list) : list_(list) {
  if (ui::Form* form = list_.form()) {
    view_ = form->view();
    form->set_view(nullptr);
  }
  list_.clear();
}

void ListFiller::add(text::Text row) {
  if (last_) list_.add_item(*last_);
  last_ = std::move(row);
}

ListFiller::~ListFiller() {
  if (ui::Form* form = list_.form()) form->set_view(view_);
  // The last change is the one the window hears: it then shows every row.
  if (last_) list_.add_item(*last_);
  else list_.clear();
}

}  // namespace picker
