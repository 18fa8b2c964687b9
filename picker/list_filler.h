#pragma once
// Fills a list with many rows while its window shows it: the rows are
// gathered and handed to the list in one change, so the window redraws once
// instead of once per row. The list is emptied first.

#include <vector>

#include "platform/ui/form.h"

namespace picker {

class ListFiller {
 public:
  explicit ListFiller(ui::ListBox& list);
  ~ListFiller();  // hands the rows to the list (also on a failure)
  ListFiller(const ListFiller&) = delete;
  ListFiller& operator=(const ListFiller&) = delete;

  void add(text::Text row) { rows_.push_back(std::move(row)); }

 private:
  ui::ListBox& list_;
  std::vector<text::Text> rows_;
};

}  // namespace picker
