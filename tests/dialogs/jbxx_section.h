#pragma once
// The basic information section JBXX serves, as the dialog tests build it
// for each edition: the label lblName and the edition's bookmarks in their
// writing order, the way-point WP_4. The special edition's section also
// holds a second-level discipline of the form's own (lab_3002_1,
// Label_3002), which no picking in JBXX may touch.

#include "core/edition.h"
#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

inline const Section jbxx_special_section = {
    .heading = "三、基本信息",
    .rows = {{"lblName", "[录入修改]", {}},
             {"", "", {{"S_3008_1", ""}, {"S_3008", ""}, {"S_3009", ""}, {"S_3012", ""}, {"S_3192", ""},
                       {"S_3011", ""}, {"S_3010_1", ""}, {"S_3010", ""}, {"S_3013", ""}, {"S_3014", ""},
                       {"S_3015", ""}, {"S_3016", ""}, {"S_3017", ""}, {"S_3018", ""}}},
             {"lab_3002_1", "中国哲学", {}},
             {"Label_3002", "010102", {}}},
    .way_point = "WP_4",
};

inline const Section jbxx_general_section = {
    .heading = "四、基本信息",
    .rows = {{"lblName", "[录入修改]", {}},
             {"", "", {{"S_3008_1", ""}, {"S_3008", ""}, {"S_3009", ""}, {"S_3010", ""}, {"S_3011_1", ""},
                       {"S_3011", ""}, {"S_3012_1", ""}, {"S_3012", ""}, {"S_3013", ""}, {"S_3014", ""}}}},
    .way_point = "WP_4",
};

inline const Section& jbxx_section() {
  return core::edition().kind == core::Edition::special ? jbxx_special_section : jbxx_general_section;
}

// A whole special-edition section as a user left it.
inline const Changes jbxx_special_filled = {
    .captions = {{"lblName", "张三"}},
    .bookmarks = {{"S_3008_1", "女"},      {"S_3008", "2"},           {"S_3009", "1981-11-02"},
                  {"S_3012", "110101198111020021"}, {"S_3192", "教授"}, {"S_3011", "九三学社"},
                  {"S_3010_1", "汉族"},    {"S_3010", "1"},           {"S_3013", "2005-09"},
                  {"S_3014", "2007-09"},   {"S_3015", "2008-03"},     {"S_3016", "数学"},
                  {"S_3017", "北京大学"},  {"S_3018", "某某集团"}},
};

}  // namespace dialogs_test
