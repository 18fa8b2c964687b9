// The published interfaces of the edition this test is linked with, member
// by member: DISPID, name, order, parameter names, types, by-reference and
// result. Written out here independently of the tables under test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edition.h"
#include "core/sys_conndb.h"
#include "core/form_object.h"

using namespace automation;

namespace {

// "Name" a text by reference, "Num:i2" a short, "Control:object",
// "strFullName:text=" a text by value.
struct Expected {
  DispId id;
  const char* name;
  std::vector<const char*> params;
  const char* result;  // nullptr: no result
  unsigned kinds = invoke_method;
};

std::string describe(const Param& p) {
  static const char* types[] = {"variant", "text", "i2", "i4", "boolean", "double", "object"};
  return text::to_utf8(p.name) + ":" + types[static_cast<int>(p.type)] + (p.by_ref ? "" : "=");
}

std::string result_of(const Member& m) {
  static const char* types[] = {"variant", "text", "i2", "i4", "boolean", "double", "object"};
  return m.has_result ? types[static_cast<int>(m.result)] : "";
}

void expect_table(const InterfaceInfo& info, const std::vector<Expected>& expected) {
  ASSERT_EQ(info.members.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Member& m = info.members[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(m.id, e.id);
    EXPECT_EQ(text::to_utf8(m.name), e.name);
    EXPECT_EQ(m.kinds, e.kinds);
    std::vector<std::string> params;
    for (const Param& p : m.params) params.push_back(describe(p));
    EXPECT_EQ(params, std::vector<std::string>(e.params.begin(), e.params.end()));
    EXPECT_EQ(result_of(m), e.result ? e.result : "");
  }
}

// The members a form's bindings may call, in table order.
std::vector<std::string> bindable(const InterfaceInfo& info) {
  std::vector<std::string> names;
  for (const Member& m : info.members)
    if (m.bindable) names.push_back(text::to_utf8(m.name));
  return names;
}

const unsigned value_field = invoke_get | invoke_put;
const unsigned object_field = invoke_get | invoke_put_ref;

std::vector<Expected> common_head() {
  return {
      {0x40030000, "strConn", {}, "text", value_field},
      {0x40030001, "objConn", {}, "object", object_field},
      {0x40030002, "objRs", {}, "object", object_field},
      {0x60030000, "OpenDB", {}, nullptr},
      {0x60030001, "CloseDB", {}, nullptr},
      {0x60030002, "GetRecordSet", {"sql:text"}, "object"},
      {0x60030003, "SetCell", {"Index:i2", "Row:i2", "Cell:i2", "Content:text"}, nullptr},
      {0x60030004, "GetCell", {"Index:i2", "Row:i2", "Cell:i2"}, "variant"},
      {0x60030005, "SetBookMark", {"Name:text", "Value:text"}, nullptr},
      {0x60030006, "GetBookMark", {"Name:text"}, "variant"},
  };
}

}  // namespace

#if defined(FD_EDITION_SPECIAL)

TEST(MemberTables, SpecialEditionTavrin) {
  std::vector<Expected> t = common_head();
  const std::vector<Expected> tail = {
      {0x60030007, "UnProtect", {}, nullptr},
      {0x60030008, "Protect", {}, nullptr},
      {0x60030009, "Protect_1", {}, nullptr},
      {0x6003000a, "ShowForm_ZYXL", {"Num_1:i2", "QZSJ_Object_1:object"}, nullptr},
      {0x6003000b, "ShowForm_JJZZ", {"Num_1:i2", "SJ_Object_1:object"}, nullptr},
      {0x6003000c, "ShowForm_CGJL", {"Num_1:i2", "Mtype_1:i2", "SJ_Object_1:object"}, nullptr},
      {0x6003000d, "ShowForm_JBXX", {}, nullptr},
      {0x6003000e, "ShowForm_Basic", {}, nullptr},
      {0x6003000f, "ShowForm_SQZ", {}, nullptr},
      {0x60030010, "ShowForm_JL", {"Num_1:i2", "QZNY_Object_1:object"}, nullptr},
      {0x60030011, "Set_SBM", {}, "variant"},
      {0x60030012, "ShowForm_SBXM", {}, nullptr},
      {0x60030013, "ShowForm_WJBF", {}, nullptr},
      {0x60030014, "Check_data", {}, "variant"},
  };
  t.insert(t.end(), tail.begin(), tail.end());
  expect_table(core::form_object_members().info(), t);
  EXPECT_EQ(core::form_object_members().info().name, u"_Tavrin");
  EXPECT_EQ(bindable(core::form_object_members().info()),
            (std::vector<std::string>{"ShowForm_ZYXL", "ShowForm_JJZZ", "ShowForm_CGJL", "ShowForm_JBXX",
                                      "ShowForm_Basic", "ShowForm_SQZ", "ShowForm_JL", "ShowForm_SBXM",
                                      "ShowForm_WJBF", "Check_data"}));
}

TEST(MemberTables, SpecialEditionIdentity) {
  const core::EditionIdentity& ed = core::edition();
  EXPECT_EQ(ed.library_name, u"Kelvane");
  EXPECT_EQ(ed.typelib_name, u"Brenlow");
  EXPECT_EQ(ed.form_object.progid, u"Brenlow.Tavrin");
  EXPECT_EQ(ed.sys_conndb.progid, u"Brenlow.Sys_ConnDb");
}

#else

TEST(MemberTables, GeneralEditionTavrin) {
  std::vector<Expected> t = common_head();
  const std::vector<Expected> tail = {
      {0x60030007, "File_UnProtect", {}, nullptr},
      {0x60030008, "File_Protect", {}, nullptr},
      {0x60030009, "Protect_1", {}, nullptr},
      {0x6003000a, "ShowForm_XWQK", {}, nullptr},
      {0x6003000b, "ShowForm_JBXX", {}, nullptr},
      {0x6003000c, "ShowForm_Basic", {}, nullptr},
      {0x6003000d, "ShowForm_SQZ", {}, nullptr},
      {0x6003000e, "ShowForm_JL", {"Num:i2"}, nullptr},
      {0x6003000f, "Set_SBM", {}, "variant"},
      {0x60030010, "ShowForm_SBXM", {}, nullptr},
      {0x60030011, "ShowForm_WJBF", {}, nullptr},
      {0x60030012, "Check_data", {}, "variant"},
  };
  t.insert(t.end(), tail.begin(), tail.end());
  expect_table(core::form_object_members().info(), t);
  EXPECT_EQ(bindable(core::form_object_members().info()),
            (std::vector<std::string>{"ShowForm_XWQK", "ShowForm_JBXX", "ShowForm_Basic", "ShowForm_SQZ",
                                      "ShowForm_JL", "ShowForm_SBXM", "ShowForm_WJBF", "Check_data"}));
}

TEST(MemberTables, GeneralEditionIdentity) {
  const core::EditionIdentity& ed = core::edition();
  EXPECT_EQ(ed.library_name, u"Tavrin");
  EXPECT_EQ(ed.typelib_name, u"Quendal");
  EXPECT_EQ(ed.form_object.progid, u"Quendal.Tavrin");
  EXPECT_EQ(ed.sys_conndb.progid, u"Quendal.Sys_ConnDb");
}

#endif

TEST(MemberTables, SysConnDbIsTheSameInBothEditions) {
  expect_table(core::sys_conndb_members().info(),
               {
                   {0x60030000, "Conn_Access", {"dbname:text", "uid:text", "pwd:text"}, nullptr},
                   {0x60030001, "Conn_SQl", {}, nullptr},
                   {0x60030002, "UpdateExcute", {"sqlstr:text"}, nullptr},
                   {0x60030003, "Get_RecordValue", {"dt:text", "tj:text", "zd:text"}, "text"},
                   {0x60030004, "GetPath", {"strFullName:text="}, "text"},
                   {0x60030005, "Show_Form", {}, nullptr},
                   {0x60030006, "SetInfoTpye", {"InfoType:text", "Control:object", "Id:object"}, nullptr},
                   {0x60030007, "Set_Fid", {"FSID:text"}, nullptr},
                   {0x60030008, "Set_Sid", {"Control:object", "Id:object"}, nullptr},
                   {0x60030009, "Set_Wfile", {"fp:text", "fn:text", "QvdName:text", "QvdPdid:text"}, nullptr},
                   {0x6003000a, "Set_Dwlx", {"dwpt_type:i2"}, nullptr},
               });
  const InterfaceInfo& info = core::sys_conndb_members().info();
  EXPECT_EQ(bindable(info),
            (std::vector<std::string>{"SetInfoTpye", "Set_Fid", "Set_Sid", "Set_Wfile", "Set_Dwlx"}));
  // A binding hands Set_Wfile the form's own path and name, never one of its choosing.
  const Member* wfile = info.find(u"Set_Wfile");
  ASSERT_TRUE(wfile);
  EXPECT_EQ(wfile->params[0].binding_source, BindingSource::document_path);
  EXPECT_EQ(wfile->params[1].binding_source, BindingSource::document_name);
  EXPECT_EQ(wfile->params[2].binding_source, BindingSource::any);
  EXPECT_EQ(core::sys_conndb_members().info().name, u"_Sys_ConnDb");
  EXPECT_EQ(core::sys_conndb_members().info().iid, core::edition().sys_conndb.iid);
}
