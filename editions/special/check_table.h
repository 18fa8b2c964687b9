#pragma once
// The special edition's completeness check: six areas. An empty work
// history label passes; every other label must hold data.
#include "check/check_table.h"

namespace check::special {

inline const Check check_table[] = {
    {u"投送的一级学科", {caption(u"lab_3001_1"), caption(u"Label_3001", Item::MissingWhen::empty)},
     Check::Missing::any, u"WP_1", u"请选择投送的一级学科！"},
    {u"申请者信息", {caption(u"lblUserName")}, Check::Missing::any, u"WP_3", u"请填写申请者信息！"},
    {u"基本信息", {caption(u"lblName")}, Check::Missing::any, u"WP_4", u"请填写基本信息！"},
    {u"主要学习经历", {caption(u"lblXL_3019")}, Check::Missing::any, u"WP_5", u"请填写主要学习经历！"},
    {u"主要研究工作经历", {caption(u"lblGZJL_3069", Item::MissingWhen::marker)}, Check::Missing::any, u"WP_6",
     u"请填写主要研究工作经历！"},
    {u"申报项目信息", {caption(u"SBXM_ZN")}, Check::Missing::any, u"WP_11", u"请填写申报项目信息！"},
};

}  // namespace check::special
