// formdesk register / call / unregister end to end: the real program, the
// real edition libraries registered in a private registry, a real .docx.
#include <gtest/gtest.h>

#include "platform/document/document.h"
#include "tests/editions/call_fixture.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

using namespace calltest;

TEST_F(CallCommand, RegisterAndUnregisterSayWhatTheyDid) {
  const Outcome reg = run({"register", FD_KELVANE_LIBRARY});
  EXPECT_EQ(reg.exit_code, 0) << reg.err;
  EXPECT_NE(reg.out.find("registered Brenlow.Tavrin {"), std::string::npos) << reg.out;
  EXPECT_NE(reg.out.find("registered Brenlow.Sys_ConnDb {"), std::string::npos) << reg.out;
  EXPECT_NE(reg.out.find(fs::canonical(FD_KELVANE_LIBRARY).string()), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "data" / "formdesk" / "registry"));

  const Outcome unreg = run({"unregister", FD_KELVANE_LIBRARY});
  EXPECT_EQ(unreg.exit_code, 0) << unreg.err;
  EXPECT_NE(unreg.out.find("unregistered Brenlow.Tavrin"), std::string::npos) << unreg.out;

  EXPECT_EQ(run({"register", (dir / "missing.so").string()}).exit_code, 1);
  EXPECT_EQ(run({"register"}).exit_code, 2);
}

TEST_F(CallCommand, CallPrintsResultByRefArgumentsAndDocumentState) {
  register_both();
  const Outcome o = run({"call", form.string(), "Brenlow.Tavrin", "GetBookMark", "text:S_2"});
  ASSERT_EQ(o.exit_code, 0) << o.out << o.err;
  const json j = o.result();
  EXPECT_EQ(j["result"], "abc");
  EXPECT_EQ(j["byref"], json::array({"S_2"}));
  EXPECT_EQ(j["protection"], 2);
  EXPECT_EQ(j["selection"], "");
  EXPECT_FALSE(j.contains("saved"));

  // Typed arguments and document controls; by-reference arguments come back.
  const Outcome s = run({"call", form.string(), "Quendal.Sys_ConnDb", "SetInfoTpye", "text:5", "control:lab_3001_1",
                         "control:Label_3001"});
  ASSERT_EQ(s.exit_code, 0) << s.out << s.err;
  EXPECT_TRUE(s.result()["result"].is_null());
  EXPECT_EQ(s.result()["byref"][0], "5");
  EXPECT_TRUE(s.result()["byref"][1].contains("object"));
}

TEST_F(CallCommand, SaveWritesTheDocumentOnlyWhenTheCallSucceeds) {
  register_both();
  const std::string before = fixtures::read_file(form);
  const Outcome bad = run({"call", "--save", form.string(), "Brenlow.Tavrin", "SetBookMark", "text:S_404", "text:x"});
  EXPECT_EQ(bad.exit_code, 1);
  const json e = bad.result();
  EXPECT_TRUE(e["error"]["number"].is_number());
  EXPECT_FALSE(e["error"]["description"].get<std::string>().empty());
  EXPECT_EQ(e["protection"], 2);
  EXPECT_EQ(fixtures::read_file(form), before);

  const Outcome unprotect = run({"call", "--save", form.string(), "Brenlow.Tavrin", "UnProtect"});
  ASSERT_EQ(unprotect.exit_code, 0) << unprotect.out;
  EXPECT_EQ(unprotect.result()["protection"], -1);
  EXPECT_EQ(unprotect.result()["saved"], true);
  const Outcome set =
      run({"call", "--save", form.string(), "Brenlow.Tavrin", "SetBookMark", "text:S_1001", "text:a\r\nb"});
  ASSERT_EQ(set.exit_code, 0) << set.out;
  // Saved with the carriage return gone: two lines joined by one break.
  const text::Text saved = document::Document::open(form)->bookmark_text(u"S_1001");
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved.find(u'\r'), text::Text::npos);
  EXPECT_EQ(saved.front(), u'a');
  EXPECT_EQ(saved.back(), u'b');
}

TEST_F(CallCommand, ErrorsAndUsage) {
  register_both();
  const Outcome unknown = run({"call", form.string(), "Nobody.Here", "X"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.result()["error"]["number"], 429);
  EXPECT_EQ(unknown.result()["error"]["description"], "ActiveX 部件不能创建对象: Nobody.Here");

  struct Failing {
    std::vector<std::string> args;
    int number;
  } failing[] = {
      {{"Brenlow.Tavrin", "NoSuchMember"}, 438},
      {{"Brenlow.Tavrin", "GetBookMark"}, 450},
      {{"Brenlow.Tavrin", "UnProtect", "int:1"}, 450},
      {{"Brenlow.Sys_ConnDb", "Set_Sid", "control:NoSuchLabel", "control:Label_3001"}, 5941},
      {{"Quendal.Tavrin", "ShowForm_ZYXL", "int:3019", "control:lab_3001_1"}, 438},  // not in this edition
  };
  for (Failing& f : failing) {
    f.args.insert(f.args.begin(), {"call", form.string()});
    const Outcome o = run(f.args);
    EXPECT_EQ(o.exit_code, 1) << f.args[3];
    EXPECT_EQ(o.result()["error"]["number"], f.number) << o.out;
  }

  const Outcome missing_doc = run({"call", (dir / "none.docx").string(), "Brenlow.Tavrin", "Set_SBM"});
  EXPECT_EQ(missing_doc.exit_code, 1);
  EXPECT_TRUE(missing_doc.result().contains("error"));

  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"call"},
           {"call", form.string(), "Brenlow.Tavrin"},
           {"call", form.string(), "Brenlow.Tavrin", "GetBookMark", "S_2"},
           {"call", form.string(), "Brenlow.Tavrin", "GetCell", "int:abc", "int:1", "int:1"},
           {"call", form.string(), "Brenlow.Tavrin", "GetCell", "int:70000", "int:1", "int:1"},
           {"call", form.string(), "Brenlow.Tavrin", "GetBookMark", "float:1"},
           {"call", form.string(), "Brenlow.Tavrin", "GetBookMark", "bool:yes"},
       }) {
    const Outcome o = run(args);
    EXPECT_EQ(o.exit_code, 2) << args.back();
    EXPECT_TRUE(o.out.empty());
  }
  // A Boolean literal reaches a text parameter as its text ("True": no folder).
  const Outcome path = run({"call", form.string(), "Quendal.Sys_ConnDb", "GetPath", "bool:true"});
  EXPECT_EQ(path.exit_code, 0);
  EXPECT_EQ(path.result()["result"], "");
}
