// The general edition's completeness check: twelve areas. The three
// free-text areas are read with the form unprotected (one bracket around
// them) and jump to their own bookmark.
#include "check/check_table.h"

namespace check {

std::span<const Check> check_table() {
  using When = Item::MissingWhen;
  using Missing = Check::Missing;
  static const Check table[] = {
      {{caption(u"lab_3001_1"), caption(u"Label_3001", When::empty)}, Missing::any, u"WP_1",
       u"请选择投送的一级学科！"},
      {{ticked(u"lab_3006_1"), ticked(u"lab_3006_2")}, Missing::all, u"WP_2", u"请选择是否涉密！"},
      {{caption(u"lblUserName")}, Missing::any, u"WP_3", u"请填写申请者信息！"},
      {{caption(u"lblName")}, Missing::any, u"WP_4", u"请填写基本信息！"},
      {{ticked(u"ckbLDZ"), ticked(u"ckbGZZ")}, Missing::all, u"WP_5", u"请填写博士后招收类型！"},
      {{caption(u"lbl_3016", When::marker), caption(u"lbl_3018", When::marker)}, Missing::all, u"WP_5",
       u"请填写博士后招收类型！"},
      {{caption(u"lblXWQK")}, Missing::any, u"WP_6", u"请填写学位情况！"},
      {{caption(u"lblJL_32")}, Missing::any, u"WP_7", u"请填写主要研究工作经历！"},
      {{bookmark_text(u"S_3072")}, Missing::any, u"S_3072", u"请填写曾获得的研究成果！", true},
      {{bookmark_text(u"S_5001")}, Missing::any, u"S_5001", u"请填写合作导师对申报人和申报项目的评价！", true},
      {{bookmark_text(u"S_5002")}, Missing::any, u"S_5002", u"请填写同行专家对申报人和申报项目的评价！", true},
      {{caption(u"SBXM_ZN")}, Missing::any, u"WP_8", u"请填写申报项目信息！"},
  };
  return table;
}

}  // namespace check
