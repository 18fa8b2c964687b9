#pragma once
// The two sections CGJL serves, as the dialog tests build them: an award
// row (mode 1, way-point WP_9) and an honour row (mode 2, WP_10), each with
// its entry label and bookmarks.

#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

inline const Section cgjl_section = {
    .heading = "八、获科技奖励情况 九、获荣誉称号情况",
    .rows = {{"lblCGJLQK_3160", "[录入修改]", {{"S_3161", ""}, {"S_3162", ""}, {"S_3163", ""}}},
             {"", "", {{"WP_9", ""}}},
             {"lblCGJLQK_3176", "2008-12", {{"S_3177", "荣誉行单位"}, {"S_3178", ""}, {"S_3179", ""}}}},
    .way_point = "WP_10",
};

// The award row's label with a caption of the test's own.
inline Changes award_row(std::string caption, std::map<std::string, std::string> bookmarks = {}) {
  return Changes{.captions = {{"lblCGJLQK_3160", std::move(caption)}}, .bookmarks = std::move(bookmarks)};
}

}  // namespace dialogs_test
