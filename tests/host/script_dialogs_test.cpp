// Scripted sessions that reach the applicant and work-history dialogs from
// their areas of each edition's template, with the real edition library:
// a click on lblUserName fills the applicant (the host unit through the
// picker), a click on a work-history row fills that row.

#include <gtest/gtest.h>

#include "tests/host/scripted_form.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

struct Edition {
  const char* library;
  const char* form;
  const char* progid;
  const char* row_click;  // a work-history row's label
  const char* row_user;   // what the user does in its dialog
  friend void PrintTo(const Edition& e, std::ostream* os) { *os << e.form; }
};

class ScriptDialogs : public host_test::ScriptedForm, public ::testing::WithParamInterface<Edition> {
 protected:
  void SetUp() override { start(GetParam().library, GetParam().form); }
};

TEST_P(ScriptDialogs, TheApplicantAndAWorkHistoryRowAreFilledFromTheirAreas) {
  const json log = play(std::string(R"({"steps": [
    {"click": "lblUserName", "user": [
      {"do": "type", "control": "txtUserName", "text": "张三"},
      {"do": "type", "control": "txtID", "text": "12345"},
      {"do": "click", "control": "CommandButton3"},
      {"do": "select", "control": "ListBox1", "item": "10003 : 清华大学", "form": "Basic_Info"},
      {"do": "click", "control": "CommandButton2", "form": "Basic_Info"},
      {"do": "type", "control": "txtXMMC", "text": "某项目"},
      {"do": "type", "control": "txtYJFX", "text": "凝聚态物理"},
      {"do": "type", "control": "txtTXDZ", "text": "北京市海淀区"},
      {"do": "type", "control": "txtZip", "text": "100084"},
      {"do": "type", "control": "txtYear", "text": "2024"},
      {"do": "type", "control": "txtMonth", "text": "2"},
      {"do": "type", "control": "txtDay", "text": "29"},
      {"do": "click", "control": "CommandButton1"}]},
    {"click": ")") + GetParam().row_click + R"(", "user": )" + GetParam().row_user + "}]}");
  SCOPED_TRACE(log.dump(2));
  EXPECT_EQ(log.at("failed_steps"), 0);
  const json& applicant = log.at("steps")[0];
  EXPECT_EQ(applicant.at("calls")[0].at("call"), std::string(GetParam().progid) + ".ShowForm_SQZ");
  EXPECT_EQ(applicant.at("selection"), "WP_3");
  const json& row = log.at("steps")[1];
  EXPECT_EQ(row.at("calls")[0].at("call"), std::string(GetParam().progid) + ".ShowForm_JL");
  EXPECT_EQ(log.at("protection"), 2);
  EXPECT_EQ(log.at("saved"), true);

  auto doc = session->document();
  auto cell = [&](const char16_t* name) {  // a bookmark over a table cell ends in the cell's marks
    return text::to_utf8(text::remove_all(text::remove_all(doc->bookmark_text(name), u"\r"), u"\a"));
  };
  EXPECT_EQ(doc->control_caption(u"lblUserName"), u"张三");
  EXPECT_EQ(doc->control_caption(u"lblName"), u"张三");
  EXPECT_EQ(doc->control_caption(u"label_1014"), u"10003");
  EXPECT_EQ(cell(u"S_1003"), "清华大学");
  EXPECT_EQ(cell(u"S_1013"), "29");
  if (std::string(GetParam().progid) == "Brenlow.Tavrin") {
    EXPECT_EQ(row.at("selection"), "WP_6");
    EXPECT_EQ(doc->control_caption(u"lblGZJL_3073"), u"2001-09 至 2004-07");
    EXPECT_EQ(cell(u"S_3074"), "某研究所");
    EXPECT_EQ(cell(u"S_3076_N"), "内容");
  } else {
    EXPECT_EQ(row.at("selection"), "WP_7");
    EXPECT_EQ(doc->control_caption(u"lblJL_36"), u"2001.9-2004.7");
    EXPECT_EQ(cell(u"S_3037"), "某研究所");
    EXPECT_EQ(cell(u"S_3039"), "负责人");
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, ScriptDialogs,
    ::testing::Values(
        Edition{FD_KELVANE_LIBRARY, "Kelvane.docx", "Brenlow.Tavrin", "lblGZJL_3073",
                R"([{"do": "select", "control": "Combo1", "item": "2001"},
                    {"do": "select", "control": "Combo2", "item": "09"},
                    {"do": "select", "control": "Combo3", "item": "2004"},
                    {"do": "select", "control": "Combo4", "item": "07"},
                    {"do": "type", "control": "txtJL_DW", "text": "某研究所"},
                    {"do": "type", "control": "txtJL_YJNR", "text": "内容"},
                    {"do": "click", "control": "btnAdd"}])"},
        Edition{FD_TAVRIN_LIBRARY, "Tavrin.docx", "Quendal.Tavrin", "lblJL_36",
                R"([{"do": "type", "control": "txtJL_QZNY", "text": "2001.9-2004.7"},
                    {"do": "type", "control": "txtJL_DW", "text": "某研究所"},
                    {"do": "type", "control": "txtJL_XMFG", "text": "负责人"},
                    {"do": "click", "control": "btnAdd"}])"}),
    [](const auto& info) { return fs::path(info.param.form).stem().string(); });

}  // namespace
