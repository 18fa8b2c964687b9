#pragma once
// The research work history JL serves, as the dialog tests build it: in the
// special edition two rows with their entry labels lblGZJL_<n> and the
// bookmarks S_<n+1> .. S_<n+3>, S_<n+3>_N, way-point WP_6; in the general
// edition two rows with their labels lblJL_<m> and S_30<m+1> .. S_30<m+3>,
// way-point WP_7.

#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

inline const Section jl_section = {
    .heading = "五、主要研究工作经历",
    .rows = {{"lblGZJL_3069", "[录入修改]", {{"S_3070", ""}, {"S_3071", ""}, {"S_3072", ""}, {"S_3072_N", ""}}},
             {"lblGZJL_3073", "2005-01 至 2007-12",
              {{"S_3074", "第二行单位"}, {"S_3075", ""}, {"S_3076", ""}, {"S_3076_N", ""}}}},
    .way_point = "WP_6",
};

inline const Section jl_general_section = {
    .heading = "七、主要研究工作经历",
    .rows = {{"lblJL_32", "[录入修改]", {{"S_3033", ""}, {"S_3034", ""}, {"S_3035", ""}}},
             {"lblJL_36", "2005.1-2007.12", {{"S_3037", "第二行单位"}, {"S_3038", ""}, {"S_3039", ""}}},
             // No row's label: what a number between the rows reaches.
             {"", "", {{"S_3040", ""}}}},
    .way_point = "WP_7",
};

}  // namespace dialogs_test
