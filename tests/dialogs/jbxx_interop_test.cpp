// A form whose basic information JBXX filled, as LibreOffice sees it: the
// edition's template filled through the dialog, saved, converted to plain
// text, and every text the dialog wrote found in it.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/settings.h"
#include "tests/dialogs/jbxx_section.h"
#include "tests/fixtures/libreoffice.h"

using ui::script::Action;

namespace {

const bool special = core::edition().kind == core::Edition::special;

using JbxxInterop = dialogs_test::JbxxTest;

TEST_F(JbxxInterop, LibreOfficeShowsEveryTextTheDialogWrote) {
  if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  open_template();
  std::vector<Action> user = {Action::type(u"txtName", u"张三"), Action::select(u"cboSex", u"女"),
                              Action::type(u"txtIDCard", u"110101198111020021")};
  std::vector<const char*> written = {"张三", "女", "110101198111020021"};
  if (special) {
    for (Action a : {Action::select(u"Combo1", u"1981"), Action::select(u"Combo2", u"11"),
                     Action::select(u"Combo3", u"02"), Action::type(u"txtZCJRCXMCH", u"研究员"),
                     Action::select(u"txtDP", u"九三学社"), Action::select(u"Combo4", u"2005"),
                     Action::select(u"Combo5", u"09"), Action::select(u"Combo6", u"2007"),
                     Action::select(u"Combo7", u"09"), Action::select(u"Combo8", u"2008"),
                     Action::select(u"Combo9", u"03"), Action::type(u"txtYJXK", u"数学"),
                     Action::type(u"txtLDZ", u"北京大学"), Action::type(u"txtGZZ", u"某研究院")})
      user.push_back(a);
    for (const char* t : {"1981-11-02", "研究员", "九三学社", "2005-09", "2007-09", "2008-03", "数学", "北京大学",
                          "某研究院"})
      written.push_back(t);
  } else {
    // The nationality as a picking leaves it.
    doc->unprotect(core::settings().protection_password());
    doc->set_bookmark_text(u"S_3011_1", u"中国");
    for (Action a : {Action::type(u"txtYear_1", u"1981-11-2"), Action::type(u"txtYear_2", u"2005-9-1"),
                     Action::type(u"txtYear_3", u"2007-8-31")})
      user.push_back(a);
    for (const char* t : {"1981-11-2", "中国", "2005-9-1", "2007-8-31"}) written.push_back(t);
  }
  user.push_back(Action::click(u"btnInfo"));
  show(user);
  ASSERT_TRUE(kit.message_texts().empty());

  const fixtures::ScratchDir out;
  fixtures::convert_with_libreoffice(out / "profile", file, "txt", out.path());
  const std::string txt = fixtures::read_file(out / (file.stem().string() + ".txt"));
  for (const char* t : written) EXPECT_NE(txt.find(t), std::string::npos) << t << " not in:\n" << txt;
}

}  // namespace
