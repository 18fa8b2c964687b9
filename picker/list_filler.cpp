#include "picker/list_filler.h"

namespace picker {

ListFiller::ListFiller(ui::ListBox& list) : list_(list) { list_.clear(); }

ListFiller::~ListFiller() { list_.set_items(std::move(rows_)); }

}  // namespace picker
