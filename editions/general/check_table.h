#pragma once
// The general edition's completeness check: twelve checks over eleven
// areas. The three free-text areas are read with the form unprotected (one
// bracket around them) and jump to their own bookmark.
#include "check/check_table.h"

namespace check::general {

inline const Check check_table[] = {
    {u"投送的一级学科", {caption(u"lab_3001_1"), caption(u"Label_3001", Item::MissingWhen::empty)},
     Check::Missing::any, u"WP_1", u"请选择投送的一级学科！"},
    {u"是否涉密", {ticked(u"lab_3006_1"), ticked(u"lab_3006_2")}, Check::Missing::all, u"WP_2", u"请选择是否涉密！"},
    {u"申请者信息", {caption(u"lblUserName")}, Check::Missing::any, u"WP_3", u"请填写申请者信息！"},
    {u"基本信息", {caption(u"lblName")}, Check::Missing::any, u"WP_4", u"请填写基本信息！"},
    {u"博士后招收类型", {ticked(u"ckbLDZ"), ticked(u"ckbGZZ")}, Check::Missing::all, u"WP_5",
     u"请填写博士后招收类型！"},
    {u"博士后招收类型",
     {caption(u"lbl_3016", Item::MissingWhen::marker), caption(u"lbl_3018", Item::MissingWhen::marker)},
     Check::Missing::all, u"WP_5", u"请填写博士后招收类型！"},
    {u"学位情况", {caption(u"lblXWQK")}, Check::Missing::any, u"WP_6", u"请填写学位情况！"},
    {u"主要研究工作经历", {caption(u"lblJL_32")}, Check::Missing::any, u"WP_7", u"请填写主要研究工作经历！"},
    {u"曾获得的研究成果", {bookmark_text(u"S_3072")}, Check::Missing::any, u"S_3072", u"请填写曾获得的研究成果！",
     true},
    {u"合作导师的评价", {bookmark_text(u"S_5001")}, Check::Missing::any, u"S_5001",
     u"请填写合作导师对申报人和申报项目的评价！", true},
    {u"同行专家的评价", {bookmark_text(u"S_5002")}, Check::Missing::any, u"S_5002",
     u"请填写同行专家对申报人和申报项目的评价！", true},
    {u"申报项目信息", {caption(u"SBXM_ZN")}, Check::Missing::any, u"WP_8", u"请填写申报项目信息！"},
};

}  // namespace check::general
