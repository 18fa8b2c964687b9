#pragma once
// Fills a list with many rows while its window shows it: the rows go in
// unseen and the window hears of them once, instead of redrawing the whole
// list for every row added. The list is emptied first.

#include <optional>
#include <vector>

#include "platform/ui/form.h"

namespace picker {

class ListFiller {
 public:
  explicit ListFiller(ui::ListBox& list);
  ~ListFiller();  // hands the rows to the window (also on a failure)
  ListFiller(const ListFiller&) = delete;
  ListFiller& operator=(const ListFiller&) = delete;

  void add(text::Text row);

 private:
  ui::ListBox& list_;
  ui::FormView* view_ = nullptr;
  std::optional<text::Text> last_;
};

}  // namespace picker
