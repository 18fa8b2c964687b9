// The conversion on its own, on this edition's filled template: every
// write in the order the edition's list gives, what each kind of step
// writes, and the marker taken out of a caption.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "finalcopy/conversion_steps.h"
#include "tests/finalcopy/final_copy_fixture.h"

using dialogs_test::Happened;

namespace {

const bool general = core::edition().kind == core::Edition::general;

// The bookmarks written, in order.
std::vector<std::string> special_order() {
  std::vector<std::string> b = {"S_3001_1", "S_3002_1", "S_3004_1", "S_3005_1", "S_1015", "S_1001", "S_3001",
                                "S_3002",   "S_3004",   "S_3005",   "S_1014",   "S_3007"};
  for (int n = 3019; n <= 3039; n += 5) b.push_back("S_" + std::to_string(n));
  for (int n = 3069; n <= 3093; n += 4) b.push_back("S_" + std::to_string(n));
  for (const char* s : {"S_3122_1", "S_3122_2", "S_3123_1", "S_3123_2"}) b.push_back(s);
  for (int n = 3124; n <= 3148; n += 4) b.push_back("S_" + std::to_string(n));
  b.push_back("S_3193");
  b.push_back("S_3197");
  b.push_back("S_3201");
  for (int n = 3160; n <= 3188; n += 4) b.push_back("S_" + std::to_string(n));
  for (const char* s : {"S_4001", "SBM", "JCH"}) b.push_back(s);
  return b;
}

std::vector<std::string> general_order() {
  std::vector<std::string> b = {"S_3001_1", "S_3002_1", "S_3004_1", "S_3005_1", "S_1001", "S_3001", "S_3002",
                                "S_3004",   "S_3005",   "S_3006",   "S_1014",   "S_3007", "S_3016", "S_3018",
                                "S_3019",   "S_3020"};
  for (int n = 3032; n <= 3068; n += 4) b.push_back("S_" + std::to_string(n));
  for (const char* s : {"S_4001", "S_3072", "S_5001", "S_5002", "S_lab_3006_1", "S_lab_3006_2", "S_ckbLDZ",
                        "S_ckbGZZ", "SBM", "JCH"})
    b.push_back(s);
  return b;
}

class Conversion : public finalcopy_test::FinalCopyTest {
 protected:
  void convert() {
    doc->unprotect(password());
    happened.clear();
    finalcopy::convert_copy(doc, finalcopy::conversion_steps(), completion_code());
  }
  std::vector<std::string> bookmarks_written() const {
    std::vector<std::string> out;
    for (const std::string& h : happened)
      if (h.starts_with("bookmark ")) out.push_back(h.substr(9, h.find('=') - 9));
    return out;
  }
};

}  // namespace

TEST_F(Conversion, EveryStepIsWrittenInTheEditionsOrder) {
  open_form();
  convert();
  const std::vector<std::string> expected = general ? general_order() : special_order();
  EXPECT_EQ(expected.size(), general ? 36u : 49u);
  EXPECT_EQ(bookmarks_written(), expected);
  EXPECT_EQ(happened.size(), expected.size());  // nothing else: the controls are only read
}

TEST_F(Conversion, EachKindWritesItsText) {
  open_form();
  doc->set_control_caption(u"lblUserName", u"张[录入修改]三");
  doc->set_control_caption(u"lblName", u"[录入修改]");
  doc->set_control_caption(u"SBXM_ZN", u"第一行\r第二行");
  const char16_t* yes_box = general ? u"lab_3006_1" : u"CheckBox141";
  const char16_t* no_box = general ? u"lab_3006_2" : u"CheckBox1131";
  const char16_t* area = general ? u"S_3072" : u"S_1015";
  const text::Text area_text = doc->bookmark_text(area);
  const text::Text project_caption = doc->control_caption(u"SBXM_ZN");
  convert();
  auto written = [&](const char16_t* name) { return dialogs_test::DialogTest::without_cell_marks(doc->bookmark_text(name)); };
  EXPECT_EQ(written(u"S_1001"), "张三");  // the marker alone goes
  EXPECT_EQ(written(u"S_3007"), "");     // an empty row gives an empty text
  EXPECT_EQ(doc->bookmark_text(u"S_4001"), project_caption);  // its line break stays
  EXPECT_EQ(written(general ? u"S_lab_3006_1" : u"S_3122_1"), "√");
  EXPECT_EQ(written(general ? u"S_lab_3006_2" : u"S_3122_2"), "");
  // Read, then taken out of the copy: the bookmark beside each shows its value.
  EXPECT_FALSE(doc->has_control(yes_box));
  EXPECT_FALSE(doc->has_control(no_box));
  EXPECT_EQ(doc->bookmark_text(area), area_text);
  EXPECT_EQ(doc->bookmark_text(u"SBM"), completion_code());
  EXPECT_EQ(doc->bookmark_text(u"JCH"), u"");
  for (const finalcopy::ConversionStep& step : finalcopy::conversion_steps())
    if (step.source) EXPECT_FALSE(doc->has_control(step.source)) << text::to_utf8(step.source);
}

TEST_F(Conversion, TheFirstStepThatFailsEndsIt) {
  open_form(general ? "label_3006" : "lblCGJLQK_3201");
  doc->unprotect(password());
  happened.clear();
  const std::string missing = general ? "label_3006" : "lblCGJLQK_3201";
  try {
    finalcopy::convert_copy(doc, finalcopy::conversion_steps(), completion_code());
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(text::to_utf8(e.description()).find(missing), std::string::npos) << text::to_utf8(e.description());
  }
  const std::vector<std::string> order = general ? general_order() : special_order();
  const auto at = std::find(order.begin(), order.end(), general ? "S_3006" : "S_3201");
  EXPECT_EQ(bookmarks_written(), std::vector<std::string>(order.begin(), at));
}

// Each mark reads its own box: ticked alone, a box gives "√" in its mark's
// bookmark and in no other. The boxes and bookmarks as the form pairs them,
// written out here independently of the edition's table.
TEST_F(Conversion, EachMarkReadsItsOwnBox) {
  struct Mark {
    const char16_t* box;
    const char16_t* bookmark;
  };
  const std::vector<Mark> general_marks = {{u"lab_3006_1", u"S_lab_3006_1"},
                                           {u"lab_3006_2", u"S_lab_3006_2"},
                                           {u"ckbLDZ", u"S_ckbLDZ"},
                                           {u"ckbGZZ", u"S_ckbGZZ"}};
  const std::vector<Mark> special_marks = {{u"CheckBox141", u"S_3122_1"},
                                           {u"CheckBox1131", u"S_3122_2"},
                                           {u"CheckBox142", u"S_3123_1"},
                                           {u"CheckBox1132", u"S_3123_2"}};
  const std::vector<Mark>& marks = general ? general_marks : special_marks;
  for (const Mark& ticked : marks) {
    SCOPED_TRACE(text::to_utf8(ticked.box));
    open_form();  // afresh: the conversion takes the boxes out of the copy
    for (const Mark& m : marks) doc->set_checkbox_value(m.box, &m == &ticked);
    convert();
    for (const Mark& m : marks)
      EXPECT_EQ(dialogs_test::DialogTest::without_cell_marks(doc->bookmark_text(m.bookmark)), &m == &ticked ? "√" : "")
          << text::to_utf8(m.bookmark);
    document::Application::instance().close_all();
  }
}
