#pragma once
// The applicant's SQZ declared with only its fields, the way its real
// dialog will be: labels and bookmarks mixed in their writing order, a name
// written as typed, a year that defaults to this year, a Load that reports
// its last error; the general edition jumps to its way-point before it
// saves. With the section a test document holds for it.

#include "core/edition.h"
#include "dialogs/date_lists.h"
#include "dialogs/section_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

namespace dialogs_test {

class SqzFields : public dialogs::SectionDialog {
 public:
  SqzFields() : SectionDialog(u"SQZ", u"申请者信息") {
    using namespace dialogs::fields;
    describe({
        .fields = {text_of(document_label(u"lblUserName"), txtUserName, Spaces::kept),
                   text_of(document_label(u"lblName"), txtUserName, Spaces::kept).written_only(),
                   text_of(bookmark(u"S_1002"), txtID), text_of(bookmark(u"S_1003"), txtSZDW),
                   text_of(bookmark(u"S_1004"), txtXMMC),
                   text_of(bookmark(u"S_1011"), txtYear).loaded_with([this](text::TextView stored) {
                     txtYear.set_text(stored.empty() ? text::number(dialogs::current_year()) : text::Text(stored));
                   }),
                   caption_of(document_label(u"label_1014"), deptid)},
        .load_errors = dialogs::OnError::skip_and_report,
        .jump_order = core::edition().kind == core::Edition::general ? JumpOrder::jump_then_save
                                                                       : JumpOrder::save_then_jump,
    });
    CommandButton1.on_click = [this] { commit_fields(); };
    CommandButton4.on_click = [this] { clear_fields(); };
  }
  ui::TextBox& txtUserName = add<ui::TextBox>(u"txtUserName");
  ui::TextBox& txtID = add<ui::TextBox>(u"txtID");
  ui::TextBox& txtSZDW = add<ui::TextBox>(u"txtSZDW");
  ui::TextBox& txtXMMC = add<ui::TextBox>(u"txtXMMC");
  ui::TextBox& txtYear = add<ui::TextBox>(u"txtYear");
  ui::Label& deptid = add<ui::Label>(u"deptid");
  ui::Button& CommandButton1 = add<ui::Button>(u"CommandButton1", u"确定");
  ui::Button& CommandButton4 = add<ui::Button>(u"CommandButton4", u"清除");
};

inline const Section sqz_section = {
    .heading = "一、申请者信息",
    .rows = {{"lblUserName", "[录入修改]", {{"S_1002", ""}, {"S_1003", ""}, {"S_1004", ""}, {"S_1011", ""}}},
             {"lblName", "[录入修改]", {}},
             {"label_1014", "0000", {}}},
    .way_point = "WP_3",
};

}  // namespace dialogs_test
