// What SBXM (and in the general edition XWQK), SQZ, JBXX and JL wrote into
// the form template, as another word processor reads it: LibreOffice
// converts the saved form to text, which holds every text the dialogs
// wrote.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/settings.h"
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

  // JBXX: every field of the edition's basic information.
  std::vector<Action> jbxx = {Action::type(u"txtName", u"张三"), Action::select(u"cboSex", u"女"),
                              Action::type(u"txtIDCard", u"110101198111020021")};
  for (const char* t : {"张三", "女", "110101198111020021"}) expected.push_back(t);
#if defined(FD_EDITION_SPECIAL)
  for (Action a : {Action::select(u"Combo1", u"1981"), Action::select(u"Combo2", u"11"),
                   Action::select(u"Combo3", u"02"), Action::type(u"txtZCJRCXMCH", u"研究员"),
                   Action::select(u"txtDP", u"九三学社"), Action::select(u"Combo4", u"2005"),
                   Action::select(u"Combo5", u"09"), Action::select(u"Combo6", u"2007"), Action::select(u"Combo7", u"09"),
                   Action::select(u"Combo8", u"2008"), Action::select(u"Combo9", u"03"), Action::type(u"txtYJXK", u"数学"),
                   Action::type(u"txtLDZ", u"北京大学"), Action::type(u"txtGZZ", u"某研究院")})
    jbxx.push_back(a);
  for (const char* t :
       {"1981-11-02", "研究员", "九三学社", "2005-09", "2007-09", "2008-03", "数学", "北京大学", "某研究院"})
    expected.push_back(t);
#else
  // The nationality as a picking leaves it.
  doc->unprotect(core::settings().protection_password());
  doc->set_bookmark_text(u"S_3011_1", u"中国");
  for (Action a : {Action::type(u"txtYear_1", u"1981-11-2"), Action::type(u"txtYear_2", u"2005-9-1"),
                   Action::type(u"txtYear_3", u"2007-8-31")})
    jbxx.push_back(a);
  for (const char* t : {"1981-11-2", "中国", "2005-9-1", "2007-8-31"}) expected.push_back(t);
#endif
  jbxx.push_back(Action::click(u"btnInfo"));
  show(u"ShowForm_JBXX", {}, jbxx);
  ASSERT_TRUE(kit.message_texts().empty());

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
