#pragma once
// The funding-received section JJZZ serves, as the dialog tests build it:
// two rows with their entry labels and bookmarks, the way-point WP_8.

#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

inline const Section jjzz_section = {
    .heading = "五、获基金资助情况",
    .rows = {{"lblJJZZQK_3124", "[录入修改]", {{"S_3125", ""}, {"S_3126", ""}, {"S_3127", ""}}},
             {"lblJJZZQK_3128", "2001-05", {{"S_3129", "第二行单位"}, {"S_3130", ""}, {"S_3131", ""}}}},
    .way_point = "WP_8",
};

// The first row's label with a caption of the test's own.
inline Changes first_row(std::string caption, std::map<std::string, std::string> bookmarks = {}) {
  return Changes{.captions = {{"lblJJZZQK_3124", std::move(caption)}}, .bookmarks = std::move(bookmarks)};
}

}  // namespace dialogs_test
