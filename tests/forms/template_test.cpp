// The generated templates hold exactly the names the system reads and
// writes, each with its kind, and are protected for form filling.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "forms/inventory.h"
#include "host/bindings/bindings.h"
#include "host/bindings/template_mark.h"
#include "platform/automation/error.h"
#include "tests/fixtures/scratch_dir.h"
#include "platform/document/document.h"

namespace {

using text::Text;

struct Template {
  forms::Edition edition;
  const char* file;
  const char16_t* password;  // protection_password of the sample deployment settings
};

const Template templates[] = {
    {forms::Edition::special, "Kelvane.docx", u"smpkel"},
    {forms::Edition::general, "Tavrin.docx", u"smptav"},
};

std::filesystem::path template_path(const Template& t) {
  return std::filesystem::path(FD_FORMS_DIR) / t.file;
}

// Opens a private copy, so that no test can change the build's template.
std::shared_ptr<document::Document> open_copy(const Template& t) {
  static const fixtures::ScratchDir dir;  // for the whole program: the copies stay open
  auto copy = dir / t.file;
  std::filesystem::copy_file(template_path(t), copy, std::filesystem::copy_options::overwrite_existing);
  return document::Document::open(copy);
}

std::string names(const std::set<Text>& s) {
  std::string out;
  for (auto& n : s) out += text::to_utf8(n) + " ";
  return out;
}

std::set<Text> minus(const std::set<Text>& a, const std::set<Text>& b) {
  std::set<Text> out;
  for (auto& n : a)
    if (!b.count(n)) out.insert(n);
  return out;
}

// A bookmark's text as the system reads it: a bookmark that ends its table
// cell reads with the end-of-cell mark, which GetBookMark removes.
Text value_of(const document::Document& doc, const Text& name) {
  Text t = text::trim(doc.bookmark_text(name));
  return text::remove_all(text::remove_all(t, u"\r"), u"\a");
}

class TemplateTest : public ::testing::TestWithParam<Template> {};

TEST_P(TemplateTest, HoldsExactlyTheNamesTheSystemUsesKindByKind) {
  auto doc = open_copy(GetParam());
  const auto expected = forms::inventory(GetParam().edition);

  auto bookmark_list = doc->bookmark_names();
  std::set<Text> bookmarks(bookmark_list.begin(), bookmark_list.end());
  EXPECT_EQ(bookmarks.size(), bookmark_list.size()) << "a bookmark name appears twice";
  EXPECT_EQ(names(minus(expected.bookmarks, bookmarks)), "") << "bookmarks missing";
  EXPECT_EQ(names(minus(bookmarks, expected.bookmarks)), "") << "bookmarks nobody uses";

  // Free-text areas (rich-text controls named area_<bookmark>) are neither
  // labels nor check boxes of the system.
  std::set<Text> labels, checkboxes, others, areas;
  auto control_list = doc->control_names();
  for (auto& name : control_list) {
    if (name.rfind(u"area_", 0) == 0) {
      areas.insert(name);
      continue;
    }
    switch (doc->control_kind(name)) {
      case document::ControlKind::label: labels.insert(name); break;
      case document::ControlKind::checkbox: checkboxes.insert(name); break;
      case document::ControlKind::other: others.insert(name); break;
    }
  }
  EXPECT_EQ(labels.size() + checkboxes.size() + others.size() + areas.size(), control_list.size())
      << "a control name appears twice";
  EXPECT_EQ(names(others), "") << "controls of no known kind";
  EXPECT_EQ(names(minus(expected.labels, labels)), "") << "labels missing";
  EXPECT_EQ(names(minus(labels, expected.labels)), "") << "labels nobody uses";
  EXPECT_EQ(names(minus(expected.checkboxes, checkboxes)), "") << "check boxes missing";
  EXPECT_EQ(names(minus(checkboxes, expected.checkboxes)), "") << "check boxes nobody uses";
  for (auto& area : areas) EXPECT_TRUE(bookmarks.count(area.substr(5))) << text::to_utf8(area);
}

// Labels that name something show the entry marker; code labels start empty.
TEST_P(TemplateTest, LabelsStartAsTheChecksExpect) {
  auto doc = open_copy(GetParam());
  const std::set<Text> code_labels{u"Label_3001", u"Label_3002", u"label_3002", u"Label_3004",
                                   u"Label_3005", u"label_1014"};
  for (auto& name : forms::inventory(GetParam().edition).labels) {
    Text expected = code_labels.count(name) ? u"" : u"[录入修改]";
    EXPECT_EQ(doc->control_caption(name), expected) << text::to_utf8(name);
  }
  for (auto& name : forms::inventory(GetParam().edition).checkboxes)
    EXPECT_FALSE(doc->checkbox_value(name)) << text::to_utf8(name);
  for (auto& name : forms::inventory(GetParam().edition).bookmarks)
    EXPECT_EQ(value_of(*doc, name), u"") << text::to_utf8(name);
}

// Each control carries its name as both tag and alias (LibreOffice keeps
// only the alias); way-points open their section's heading.
TEST_P(TemplateTest, ControlsAreNamedTwiceAndWayPointsOpenTheirSection) {
  auto doc = open_copy(GetParam());
  const auto& xml = doc->main_xml();
  for (auto sdt : xml.select_nodes("//w:sdt")) {
    auto pr = sdt.node().child("w:sdtPr");
    std::string tag = pr.child("w:tag").attribute("w:val").value();
    EXPECT_FALSE(tag.empty());
    EXPECT_EQ(tag, pr.child("w:alias").attribute("w:val").value());
  }
  int waypoints = 0;
  for (auto start : xml.select_nodes("//w:bookmarkStart")) {
    std::string name = start.node().attribute("w:name").value();
    if (name.rfind("WP_", 0) != 0) continue;
    ++waypoints;
    auto p = start.node().parent();
    EXPECT_STREQ(p.child("w:pPr").child("w:pStyle").attribute("w:val").value(), "SectionHeading") << name;
    EXPECT_EQ(p.child("w:pPr").next_sibling(), start.node()) << name << " is not at the start of its heading";
  }
  EXPECT_EQ(waypoints, GetParam().edition == forms::Edition::special ? 9 : 8);
  auto size = xml.select_node("//w:sectPr/w:pgSz").node();
  EXPECT_STREQ(size.attribute("w:w").value(), "11906");
  EXPECT_STREQ(size.attribute("w:h").value(), "16838");
}

// The free-text areas stay writable under form protection: they lie in a
// rich-text control of their own.
TEST_P(TemplateTest, FreeTextAreasAreWritableWhileProtected) {
  auto doc = open_copy(GetParam());
  ASSERT_EQ(doc->protection_type(), document::allow_only_form_fields);
  const std::vector<Text> areas = GetParam().edition == forms::Edition::special
                                      ? std::vector<Text>{u"S_1015"}
                                      : std::vector<Text>{u"S_3072", u"S_5001", u"S_5002"};
  for (auto& name : areas) {
    EXPECT_TRUE(doc->has_control(u"area_" + name));
    doc->set_bookmark_text(name, u"第一行\r第二行");
    EXPECT_EQ(doc->bookmark_text(name), u"第一行\r第二行");
  }
  EXPECT_THROW(doc->set_bookmark_text(u"S_1002", u"x"), automation::AutomationError);
}

// Tick states and codes are stored in the document but not printed: what is
// written into them keeps the hidden formatting.
TEST_P(TemplateTest, StateBookmarksStayHiddenWhenWritten) {
  auto doc = open_copy(GetParam());
  doc->unprotect(GetParam().password);
  for (const char16_t* name : {u"S_4003", u"S_3008"}) {
    doc->set_bookmark_text(name, u"1");
    bool hidden = false;
    for (auto start : doc->main_xml().select_nodes("//w:bookmarkStart")) {
      if (text::from_utf8(start.node().attribute("w:name").value()) != name) continue;
      for (auto n = start.node().next_sibling(); n && std::string_view(n.name()) != "w:bookmarkEnd";
           n = n.next_sibling())
        if (std::string_view(n.name()) == "w:r" && std::string_view(n.child_value("w:t")) == "1")
          hidden = n.child("w:rPr").child("w:vanish");
    }
    EXPECT_TRUE(hidden) << text::to_utf8(name);
  }
}

TEST_P(TemplateTest, IsProtectedWithTheEditionsPassword) {
  auto doc = open_copy(GetParam());
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_THROW(doc->unprotect(u"wrong"), automation::AutomationError);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  doc->unprotect(GetParam().password);
  EXPECT_EQ(doc->protection_type(), document::no_protection);
}

// LibreOffice joins the check boxes of one paragraph into one control named
// after only one of them: every box has a cell of its own.
TEST_P(TemplateTest, EveryCheckBoxStandsAloneInItsCell) {
  auto doc = open_copy(GetParam());
  const auto boxes = doc->main_xml().select_nodes("//w:sdt[w:sdtPr/w14:checkbox]");
  EXPECT_EQ(boxes.size(), forms::inventory(GetParam().edition).checkboxes.size());
  for (pugi::xpath_node box : boxes) {
    const pugi::xml_node cell = box.node().parent().parent();
    ASSERT_STREQ(cell.name(), "w:tc");
    EXPECT_EQ(cell.select_nodes(".//w:sdt[w:sdtPr/w14:checkbox]").size(), 1u)
        << box.node().child("w:sdtPr").child("w:tag").attribute("w:val").value();
    EXPECT_EQ(cell.select_nodes(".//w:p").size(), 1u);
  }
}

// The mark a form keeps when LibreOffice drops its bindings part.
TEST_P(TemplateTest, CarriesItsEditionAndFormVersionInItsCustomProperties) {
  auto doc = open_copy(GetParam());
  EXPECT_EQ(doc->custom_property(text::from_utf8(bindings::edition_property)),
            GetParam().edition == forms::Edition::special ? u"special" : u"general");
  EXPECT_EQ(doc->custom_property(text::from_utf8(bindings::form_version_property)), u"2");
  EXPECT_EQ(doc->custom_property(u"no such property"), std::nullopt);
}

TEST_P(TemplateTest, CarriesItsEditionsBindings) {
  auto doc = open_copy(GetParam());
  auto b = bindings::read_bindings(doc->custom_part(std::string(bindings::part_name)));
  EXPECT_EQ(b.edition, GetParam().edition == forms::Edition::special ? bindings::Edition::special
                                                                      : bindings::Edition::general);
  // Every label that shows the entry marker can be clicked.
  for (auto& name : forms::inventory(GetParam().edition).labels) {
    if (doc->control_caption(name) == u"[录入修改]") {
      EXPECT_NE(b.find_binding(name), nullptr) << text::to_utf8(name) << " has no binding";
    }
  }
  EXPECT_NE(b.find_action(u"check"), nullptr);
  EXPECT_NE(b.find_action(u"finalcopy"), nullptr);
}

// Entry rows pass their own base number (the number in the label's name)
// and themselves; the general edition's work-history rows pass the number
// after their label's.
TEST_P(TemplateTest, EntryRowsPassTheirBaseNumberAndThemselves) {
  auto doc = open_copy(GetParam());
  auto b = bindings::read_bindings(doc->custom_part(std::string(bindings::part_name)));
  int rows = 0;
  for (auto& binding : b.bindings) {
    const auto& call = binding.calls.front();
    if (call.args.empty() || call.args.front().kind != bindings::Argument::Kind::integer ||
        call.member.rfind(u"ShowForm_", 0) != 0)
      continue;
    ++rows;
    const Text& label = binding.control;
    const auto number = text::parse_integer(label.substr(label.rfind(u'_') + 1));
    ASSERT_TRUE(number) << text::to_utf8(label);
    if (GetParam().edition == forms::Edition::general) {
      EXPECT_EQ(call.args.size(), 1u);
      EXPECT_EQ(call.args[0].number, *number + 1) << text::to_utf8(label);
      continue;
    }
    EXPECT_EQ(call.args.front().number, *number) << text::to_utf8(label);
    EXPECT_EQ(call.args.back().kind, bindings::Argument::Kind::control) << text::to_utf8(label);
    EXPECT_EQ(call.args.back().value, label);
    if (call.member == u"ShowForm_CGJL") {
      ASSERT_EQ(call.args.size(), 3u);
      EXPECT_TRUE(call.args[1].number == 1 || call.args[1].number == 2) << text::to_utf8(label);
    }
  }
  EXPECT_EQ(rows, GetParam().edition == forms::Edition::special ? 5 + 7 + 9 + 9 : 10);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, TemplateTest, ::testing::ValuesIn(templates),
                         [](const auto& info) {
                           return info.param.edition == forms::Edition::special ? "Kelvane" : "Tavrin";
                         });

}  // namespace
