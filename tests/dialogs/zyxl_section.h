#pragma once
// The study-history section ZYXL serves, as the dialog tests build it: two
// rows with their entry labels and bookmarks, the way-point WP_5.

#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

inline const Section zyxl_section = {
    .heading = "四、主要学习经历（从大学开始）",
    .rows = {{"lblXL_3019", "[录入修改]", {{"S_3020", ""}, {"S_3021", ""}, {"S_3022", ""}, {"S_3023", ""}}},
             {"lblXL_3024", "1999-09 至 2003-07", {{"S_3025", "第二行院校"}, {"S_3026", ""}, {"S_3027", ""}, {"S_3028", ""}}}},
    .way_point = "WP_5",
};

// The first row's label with a caption of the test's own.
inline Changes first_study_row(std::string caption, std::map<std::string, std::string> bookmarks = {}) {
  return Changes{.captions = {{"lblXL_3019", std::move(caption)}}, .bookmarks = std::move(bookmarks)};
}

}  // namespace dialogs_test
