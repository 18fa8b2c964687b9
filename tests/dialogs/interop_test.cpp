// What SBXM (and in the general edition XWQK), SQZ and JL wrote into the
// form template, as another word processor reads it: LibreOffice converts
// the saved form to text, which holds every text the dialogs wrote.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "tests/dialogs/sbxm_section.h"
#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/scratch_dir.h"
#if !defined(FD_EDITION_SPECIAL)
#include "tests/dialogs/xwqk_section.h"
#endif

namespace fs = std::filesystem;
using automation::Variant;
using ui::script::Action;

namespace {

class DialogsInterop : public dialogs_test::DialogTest {
 protected:
  DialogsInterop() : DialogTest(dialogs_test::sbxm_section()) {}

  // The saved form as LibreOffice's plain text export gives it.
  std::string libreoffice_text() {
    const fs::path out = folder.path() / "out";
    fixtures::convert_with_libreoffice(folder.path() / "profile", file, "txt", out);
    return fixtures::read_file(out / (file.stem().string() + ".txt"));
  }
};

}  // namespace

TEST_F(DialogsInterop, LibreOfficeReadsEveryTextTheDialogsWrote) {
  open_template();
  std::vector<Action> sbxm = {Action::type(u"Text_4001", u"复杂网络传播动力学"),
                              Action::type(u"Text_4002", u"Spreading dynamics"),
                              Action::set_tick(u"Check_4004", 1),
                              Action::set_tick(u"Check_4007", 1),
                              Action::type(dialogs_test::sbxm_edition().funding, u"自筹经费二十万元")};
  std::vector<std::string> expected = {"复杂网络传播动力学", "Spreading dynamics", "√", "自筹经费二十万元"};
  if (dialogs_test::sbxm_edition().zelkar_grade) {
    for (Action a : {Action::set_tick(u"Check_4006", 1), Action::select(u"Combo1", u"三等"), Action::type(u"Text1", u"7")})
      sbxm.push_back(a);
    expected.push_back("三等，第7批");
  }
  sbxm.push_back(Action::click(u"Command1"));
  show(u"ShowForm_SBXM", {}, sbxm);
  ASSERT_TRUE(kit.message_texts().empty());

#if !defined(FD_EDITION_SPECIAL)
  std::vector<Action> xwqk;
  const char16_t* typed[] = {u"1998-07", u"北方大学", u"理论物理", u"张教授", u"2001-07", u"东海研究所", u"光学工程",
                             u"李研究员", u"2005-07", u"西山研究院", u"凝聚态物理", u"王院士"};
  for (std::size_t i = 0; i < dialogs_test::xwqk_storage.size(); ++i) {
    xwqk.push_back(Action::type(dialogs_test::xwqk_storage[i].first, typed[i]));
    expected.push_back(text::to_utf8(typed[i]));
  }
  xwqk.push_back(Action::click(u"btnInfo"));
  show(u"ShowForm_XWQK", {}, xwqk);
#endif

  const std::string exported = libreoffice_text();
  for (const std::string& t : expected) EXPECT_NE(exported.find(t), std::string::npos) << t;
}

TEST_F(DialogsInterop, LibreOfficeReadsEveryTextTheApplicantAndAWorkHistoryRowWrote) {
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
  std::vector<std::string> expected{"张三丰", "54321", "清华大学", "10003", "低维量子材料研究", "凝聚态物理",
                                    "北京市海淀区清华园1号", "100084", "zhangsan@example.com", "010-62781234",
                                    "13912345678", "2024", "29"};
  if (core::edition().kind == core::Edition::general) {
    show(u"ShowForm_JL", {Variant(std::int16_t(37))},
         {Action::type(u"txtJL_QZNY", u"2004.9-2007.7"), Action::type(u"txtJL_DW", u"中国科学院物理研究所"),
          Action::type(u"txtJL_YJNR", u"输运测量"), Action::type(u"txtJL_XMFG", u"主要完成人"), Action::click(u"btnAdd")});
    expected.insert(expected.end(), {"2004.9-2007.7", "中国科学院物理研究所", "输运测量", "主要完成人"});
  } else {
    show(u"ShowForm_JL", {Variant(std::int16_t(3073)), Variant(label(u"lblGZJL_3073"))},
         {Action::select(u"Combo1", u"2004"), Action::select(u"Combo2", u"09"), Action::select(u"Combo3", u"2007"),
          Action::select(u"Combo4", u"07"), Action::type(u"txtJL_DW", u"中国科学院物理研究所"),
          Action::type(u"txtJL_ZW", u"助理研究员"), Action::type(u"txtJL_YJKT", u"量子输运"),
          Action::type(u"txtJL_YJNR", u"输运测量"), Action::click(u"btnAdd")});
    expected.insert(expected.end(),
                    {"2004-09 至 2007-07", "中国科学院物理研究所", "助理研究员", "量子输运", "输运测量"});
  }
  ASSERT_TRUE(kit.message_texts().empty());

  const std::string exported = libreoffice_text();
  for (const std::string& t : expected) EXPECT_NE(exported.find(t), std::string::npos) << t;
}
