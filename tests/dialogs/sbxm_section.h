#pragma once
// The project section SBXM serves in the edition the test is built for:
// the label SBXM_ZN, then S_4002, every tick box's state, every mark, the
// funding text and, in the special edition, the grade text; with what the
// tests need to know of the edition's dialog, and the dialog's class.

#include <string>
#include <vector>

#include "tests/dialogs/dialog_fixture.h"
#if defined(FD_EDITION_SPECIAL)
#include "editions/special/sbxm.h"
#else
#include "editions/general/sbxm.h"
#endif

namespace dialogs_test {

// This edition's dialog.
#if defined(FD_EDITION_SPECIAL)
using Sbxm = special::SBXM;
#else
using Sbxm = general::SBXM;
#endif

struct SbxmEdition {
  int last_box;              // the last tick box's number: 4014, or 4013 in the general edition
  const char16_t* funding;   // the funding box, Text_<last_box + 1>
  std::string way_point;
  bool zelkar_grade;         // the special edition's grade and batch (S_4016)
  // The captions of the edition's project sources, Check_4006 onwards.
  std::vector<const char16_t*> sources;
};

inline const SbxmEdition& sbxm_edition() {
#if defined(FD_EDITION_SPECIAL)
  static const SbxmEdition e{4014, u"Text_4015", "WP_11", true,
                             {u"Zelkar面上资助项目", u"国家自然科学基金项目", u"863高技术研究项目", u"973计划项目",
                              u"国家社科基金项目", u"其它国家级重点项目", u"省市或部门重大项目", u"自选项目",
                              u"其它项目"}};
#else
  static const SbxmEdition e{4013, u"Text_4014", "WP_8", false,
                             {u"自选项目", u"国家自然科学基金项目", u"863高技术研究项目", u"973计划项目",
                              u"国家社科基金项目", u"其它国家级重点项目", u"省市或部门重大项目", u"其它项目"}};
#endif
  return e;
}

// "S_<n>", "S_<n>_1"
inline std::string state_bookmark(int n) { return "S_" + std::to_string(n); }
inline std::string mark_bookmark(int n) { return "S_" + std::to_string(n) + "_1"; }
inline std::string funding_bookmark() { return state_bookmark(sbxm_edition().last_box + 1); }

// Every bookmark of the section in the order the dialog writes them.
inline std::vector<std::string> sbxm_bookmarks() {
  std::vector<std::string> names{"S_4002"};
  for (int n = 4003; n <= sbxm_edition().last_box; ++n) names.push_back(state_bookmark(n));
  for (int n = 4003; n <= sbxm_edition().last_box; ++n) names.push_back(mark_bookmark(n));
  names.push_back(funding_bookmark());
  if (sbxm_edition().zelkar_grade) names.push_back("S_4016");
  return names;
}

inline Section sbxm_section() {
  SectionRow row{"SBXM_ZN", "[录入修改]", {}};
  for (const std::string& name : sbxm_bookmarks()) row.bookmarks.emplace_back(name, "");
  return Section{.heading = "申报项目信息", .rows = {row}, .way_point = sbxm_edition().way_point};
}

}  // namespace dialogs_test
