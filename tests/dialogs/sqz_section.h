#pragma once
// The applicant section SQZ serves, as the dialog tests build it: the name
// labels, the bookmarks S_1002 .. S_1013, the host unit's code label and
// the way-point WP_3; and a complete, valid applicant to start from.

#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

inline const Section sqz_section = {
    .heading = "二、申请者信息",
    .rows = {{"lblUserName", "[录入修改]",
              {{"S_1002", ""}, {"S_1003", ""}, {"S_1004", ""}, {"S_1005", ""}, {"S_1006", ""}, {"S_1007", ""},
               {"S_1008", ""}, {"S_1009", ""}, {"S_1010", ""}, {"S_1011", ""}, {"S_1012", ""}, {"S_1013", ""}}},
             {"lblName", "[录入修改]", {}},
             {"label_1014", "", {}}},
    .way_point = "WP_3",
};

// A filled section: every bookmark and label as OK leaves them.
inline Changes filled_applicant() {
  return Changes{.captions = {{"lblUserName", "张三"}, {"lblName", "张三"}, {"label_1014", "10001"}},
                 .bookmarks = {{"S_1002", "12345"}, {"S_1003", "北京大学"}, {"S_1004", "某项目"},
                               {"S_1005", "凝聚态物理"}, {"S_1006", "北京市海淀区颐和园路5号"},
                               {"S_1007", "100871"}, {"S_1008", "zhangsan@example.com"},
                               {"S_1009", "010-62751234"}, {"S_1010", "13800000000"}, {"S_1011", "2009"},
                               {"S_1012", "3"}, {"S_1013", "15"}}};
}

}  // namespace dialogs_test
