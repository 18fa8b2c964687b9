#pragma once
// The degree section XWQK serves, as the dialog tests build it: the label
// lblXWQK before the bachelor's bookmarks, then the master's and the
// doctor's, the way-point WP_6; and the twelve boxes in storage order with
// the place each fills.

#include <utility>
#include <vector>

#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

inline const Section xwqk_section = {
    .heading = "六、学位情况",
    .rows = {{"lblXWQK", "[录入修改]", {{"S_3021", ""}, {"S_3022", ""}, {"S_3023", ""}}},
             {"", "", {{"S_3024", ""}, {"S_3025", ""}, {"S_3026", ""}, {"S_3027", ""}}},
             {"", "", {{"S_3028", ""}, {"S_3029", ""}, {"S_3030", ""}, {"S_3031", ""}}}},
    .way_point = "WP_6",
};

// Each box with the label or bookmark it fills, in storage order.
inline const std::vector<std::pair<const char16_t*, std::string>> xwqk_storage = {
    {u"txtXS_NY", "lblXWQK"}, {u"txtXS_DW", "S_3021"}, {u"txtXS_ZY", "S_3022"}, {u"txtXS_DS", "S_3023"},
    {u"txtSS_NY", "S_3024"},  {u"txtSS_DW", "S_3025"}, {u"txtSS_ZY", "S_3026"}, {u"txtSS_DS", "S_3027"},
    {u"txtBS_NY", "S_3028"},  {u"txtBS_DW", "S_3029"}, {u"txtBS_ZY", "S_3030"}, {u"txtBS_DS", "S_3031"},
};

}  // namespace dialogs_test
