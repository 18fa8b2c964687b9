// A form filled through SQZ and JL, as another word processor sees it:
// LibreOffice prints every text the dialogs wrote, in both editions.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fixtures/printed_text.h"

using automation::Variant;
using ui::script::Action;

namespace {

const bool general_edition = core::edition().kind == core::Edition::general;

class SqzJlInterop : public dialogs_test::DialogTest {
 protected:
  SqzJlInterop() : DialogTest({}) {}
};

}  // namespace

TEST_F(SqzJlInterop, LibreOfficePrintsEveryTextTheDialogsWrote) {
  fixtures::EditionFolder with_database;  // the host unit from the picker
  open_template();
  show(u"ShowForm_SQZ", {},
       {Action::type(u"txtUserName", u"张三丰"), Action::type(u"txtID", u"54321"), Action::click(u"CommandButton3"),
        Action::select(u"ListBox1", u"10003 : 清华大学").on(u"Basic_Info"),
        Action::click(u"CommandButton2").on(u"Basic_Info"), Action::type(u"txtXMMC", u"低维量子材料研究"),
        Action::type(u"txtYJFX", u"凝聚态物理"), Action::type(u"txtTXDZ", u"北京市海淀区清华园1号"),
        Action::type(u"txtZip", u"100084"), Action::type(u"txtMail", u"zhangsan@example.com"),
        Action::type(u"txtTel", u"010-62781234"), Action::type(u"txtMobile", u"13912345678"),
        Action::type(u"txtYear", u"2024"), Action::type(u"txtMonth", u"2"), Action::type(u"txtDay", u"29"),
        Action::click(u"CommandButton1")});
  std::vector<std::string> written{"张三丰", "54321", "清华大学", "10003", "低维量子材料研究", "凝聚态物理",
                                   "北京市海淀区清华园1号", "100084", "zhangsan@example.com", "010-62781234",
                                   "13912345678", "2024", "29"};
  if (general_edition) {
    show(u"ShowForm_JL", {Variant(std::int16_t(37))},
         {Action::type(u"txtJL_QZNY", u"2004.9-2007.7"), Action::type(u"txtJL_DW", u"中国科学院物理研究所"),
          Action::type(u"txtJL_YJNR", u"输运测量"), Action::type(u"txtJL_XMFG", u"主要完成人"), Action::click(u"btnAdd")});
    written.insert(written.end(), {"2004.9-2007.7", "中国科学院物理研究所", "输运测量", "主要完成人"});
  } else {
    show(u"ShowForm_JL", {Variant(std::int16_t(3073)), Variant(label(u"lblGZJL_3073"))},
         {Action::select(u"Combo1", u"2004"), Action::select(u"Combo2", u"09"), Action::select(u"Combo3", u"2007"),
          Action::select(u"Combo4", u"07"), Action::type(u"txtJL_DW", u"中国科学院物理研究所"),
          Action::type(u"txtJL_ZW", u"助理研究员"), Action::type(u"txtJL_YJKT", u"量子输运"),
          Action::type(u"txtJL_YJNR", u"输运测量"), Action::click(u"btnAdd")});
    written.insert(written.end(), {"2004-09至2007-07", "中国科学院物理研究所", "助理研究员", "量子输运", "输运测量"});
  }
  ASSERT_TRUE(kit.message_texts().empty());
  document::Application::instance().close_all();

  const fixtures::ScratchDir scratch;
  std::string printed;
  ASSERT_NO_THROW(printed = fixtures::printed_text(file, scratch.path()));
  for (const std::string& text : written) EXPECT_NE(printed.find(text), std::string::npos) << text;
}
