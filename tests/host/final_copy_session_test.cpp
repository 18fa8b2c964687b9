// The form's actions "检查" and "生成打印稿" in a scripted session, in both
// editions, with the real edition libraries: a filled form passes the
// check, and the final copy is made, its PDF saved beside it and the print
// question asked; the log says so, and the session goes on with the form.

#include <gtest/gtest.h>

#include "platform/office/child_process.h"
#include "tests/fixtures/filled_form.h"
#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/host/scripted_form.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

using host_test::events;

struct Edition {
  const char* library;   // Kelvane
  const char* progids;   // Brenlow
  const char* settings;  // the sample settings the library was built with
};

void PrintTo(const Edition& e, std::ostream* os) { *os << e.library; }

class FinalCopySession : public host_test::ScriptedForm, public ::testing::WithParamInterface<Edition> {
 protected:
  void SetUp() override {
    start(GetParam().library == std::string("Kelvane") ? FD_KELVANE_LIBRARY : FD_TAVRIN_LIBRARY,
          (std::string(GetParam().library) + ".docx").c_str());
  }
  void fill() {
    auto doc = document::Document::open(form);
    fixtures::fill_form(*doc, text::from_utf8(fixtures::sample_setting(GetParam().settings, "protection_password")));
  }

  void expect_check_names_the_first_area() {
    const json log = play(R"({"steps": [{"action": "检查"}]})");
    const json& step = log.at("steps")[0];
    SCOPED_TRACE(step.dump(2));
    ASSERT_EQ(step.at("calls").size(), 1u);
    EXPECT_EQ(step.at("calls")[0].at("call"), std::string(GetParam().progids) + ".Tavrin.Check_data");
    EXPECT_EQ(step.at("calls")[0].at("result"), false);
    ASSERT_EQ(events(step, "message").size(), 1u);
    EXPECT_EQ(events(step, "message")[0].at("text"), "请选择投送的一级学科！");
    EXPECT_EQ(step.at("selection"), "WP_1");
  }
};

TEST_P(FinalCopySession, CheckNamesTheFirstMissingAreaOfAnEmptyForm) { expect_check_names_the_first_area(); }

// LibreOffice rewrites the entry marker of many labels into pieces of it;
// repaired on open, the empty form is as empty as the template.
TEST_P(FinalCopySession, CheckNamesTheFirstMissingAreaOfAnEmptyFormLibreOfficeSaved) {
  if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  fixtures::convert_with_libreoffice(folder.path() / "profile", form, "\"docx:MS Word 2007 XML\"", folder.path() / "lo");
  form = folder.path() / "lo" / form.filename();
  expect_check_names_the_first_area();
}

TEST_P(FinalCopySession, TheFinalCopyOfAFilledFormIsMadeWithItsPdf) {
  fill();
  const json log = play(R"({"steps": [
      {"action": "检查"},
      {"action": "生成打印稿", "user": [{"do": "click", "control": "Command1"}, {"do": "answer", "answer": "yes"}]}]})");
  SCOPED_TRACE(log.dump(2));
  EXPECT_EQ(log.at("failed_steps"), 0);
  const json& check = log.at("steps")[0];
  EXPECT_EQ(check.at("calls")[0].at("result"), true);
  EXPECT_TRUE(events(check, "message").empty());

  const json& copy_step = log.at("steps")[1];
  ASSERT_EQ(copy_step.at("calls").size(), 3u);
  EXPECT_EQ(copy_step.at("calls")[0].at("result"), true);
  EXPECT_EQ(copy_step.at("calls")[1].at("call"), std::string(GetParam().progids) + ".Sys_ConnDb.Set_Wfile");
  EXPECT_EQ(copy_step.at("calls")[2].at("call"), std::string(GetParam().progids) + ".Tavrin.ShowForm_WJBF");
  ASSERT_EQ(events(copy_step, "form_shown").size(), 1u);
  EXPECT_EQ(events(copy_step, "form_shown")[0].at("caption"), "文件保护");

  // Named after the applicant and the identifier the form holds.
  const std::string name = std::string(GetParam().library) + "(" + text::to_utf8(fixtures::filled_caption(u"lblUserName")) +
                           "-书签S_1002)";
  const fs::path copy = folder.path() / (name + ".docx");
  const fs::path pdf = folder.path() / (name + ".pdf");
  EXPECT_EQ(document::Document::open(copy)->protection_type(), document::allow_only_comments);
  ASSERT_EQ(events(copy_step, "final_copy").size(), 1u);
  EXPECT_EQ(events(copy_step, "final_copy")[0].at("document"), copy.string());
  const auto messages = events(copy_step, "message");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().at("text"), "处理完成，请将生成的文件（" + name + "）打印！现在打印吗？");
  if (office::find_program("soffice").empty()) {
    EXPECT_EQ(messages.size(), 2u);  // the PDF could not be made, and the applicant was told
  } else {
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(events(copy_step, "status").back().at("text"), "已另存为PDF：" + pdf.string());
    EXPECT_TRUE(fs::is_regular_file(pdf));
  }
  // A session without a display starts no print process; it says it was asked.
  ASSERT_EQ(events(copy_step, "print").size(), 1u);
  EXPECT_EQ(events(copy_step, "print")[0].at("document"), copy.string());
  // The form was saved and closed: the session goes on with it, reopened.
  EXPECT_EQ(copy_step.at("now_on"), form.string());
  EXPECT_EQ(log.at("protection"), 2);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, FinalCopySession,
                         ::testing::Values(Edition{"Kelvane", "Brenlow", FD_SPECIAL_SETTINGS},
                                           Edition{"Tavrin", "Quendal", FD_GENERAL_SETTINGS}),
                         [](const auto& info) { return std::string(info.param.library); });

}  // namespace
