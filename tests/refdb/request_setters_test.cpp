#include <gtest/gtest.h>

#include "core/sys_conndb.h"
#include "picker/module1.h"
#include "platform/ui/label.h"

using automation::AutomationError;
using automation::make_object;
using automation::Variant;
using text::Text;

TEST(RequestSetters, SetInfoTpyeConvertsTheKindOrChangesNothing) {
  auto conn = make_object<core::Sys_ConnDb>();
  automation::Ref<automation::Object> name = make_object<ui::Label>(u"lab_name");
  automation::Ref<automation::Object> code = make_object<ui::Label>(u"lab_code");
  Text five = u"5";
  conn->SetInfoTpye(five, name, code);
  picker::Module1& m = picker::module1();
  EXPECT_EQ(m.PickInfoType, 5);
  EXPECT_EQ(m.PickTarget.get(), name.get());
  EXPECT_EQ(m.PickTargetId.get(), code.get());

  automation::Ref<automation::Object> other;
  for (const char16_t* bad : {u"abc", u"", u"70000"}) {
    std::vector<Variant> args{Variant(bad), Variant(other), Variant(other)};
    EXPECT_THROW(conn->call(u"SetInfoTpye", args), AutomationError) << text::to_utf8(bad);
    EXPECT_EQ(m.PickInfoType, 5);
    EXPECT_EQ(m.PickTarget.get(), name.get());
  }
  try {
    Text abc = u"abc";
    conn->SetInfoTpye(abc, other, other);
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), automation::error::type_mismatch);
  }
}

TEST(RequestSetters, OtherSettersFillTheRequestAndShowFormFails) {
  auto conn = make_object<core::Sys_ConnDb>();
  std::vector<Variant> wfile{Variant(u"/home/a/Form.doc"), Variant(u"Form.doc"), Variant(u"A"), Variant(u"7")};
  conn->call(u"Set_Wfile", wfile);
  std::vector<Variant> fid{Variant(u"0101")};
  conn->call(u"Set_Fid", fid);
  std::vector<Variant> dwlx{Variant(std::int16_t{3})};
  conn->call(u"Set_Dwlx", dwlx);
  automation::Ref<automation::Object> sub = make_object<ui::Label>(u"lab_sub");
  std::vector<Variant> sid{Variant(sub), Variant(sub)};
  conn->call(u"Set_Sid", sid);

  const picker::Module1& m = picker::module1();
  EXPECT_EQ(m.CopySourcePath, u"/home/a/Form.doc");
  EXPECT_EQ(m.CopyFileName, u"Form.doc");
  EXPECT_EQ(m.CopyQvdName, u"A");
  EXPECT_EQ(m.CopyQvdPdid, u"7");
  EXPECT_EQ(m.PickFsid, u"0101");
  EXPECT_EQ(m.PickUnitType, 3);
  EXPECT_EQ(m.PickSubTarget.get(), sub.get());
  EXPECT_EQ(m.PickSubTargetId.get(), sub.get());

  try {
    conn->call(u"Show_Form");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), automation::error::object_required);
  }
}
