// Reading the bindings part: what the format accepts and what it refuses.

#include <string>

#include <gtest/gtest.h>

#include "host/bindings/bindings.h"
#include "platform/automation/error.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace {

using bindings::Argument;
using text::to_utf8;

std::string part(const std::string& edition, const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<bindings xmlns=\"urn:formdesk:bindings\" edition=\"" + edition +
         "\">\n  <object id=\"qvd\" progid=\"Brenlow.Tavrin\"/>\n" + body + "\n</bindings>";
}

std::string refusal(const std::string& xml) {
  try {
    bindings::read_bindings(xml);
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), bindings::invalid_bindings);
    return to_utf8(e.description());
  }
  return "accepted";
}

TEST(BindingsReader, ReadsEveryArgumentKindAndTheCondition) {
  auto b = bindings::read_bindings(part("special", R"(
  <binding control="lblXL_3019">
    <call object="qvd" member="ShowForm_ZYXL"><int>-3019</int><control>lblXL_3019</control></call>
    <call object="qvd" member="X" only-if-previous="true"><text> 5 </text><caption>a</caption><bookmark>S_1</bookmark><doc-fullname/><doc-folder/><doc-name/><text/></call>
  </binding>
  <action id="check" caption="检查"><call object="qvd" member="Check_data"/></action>)"));
  ASSERT_EQ(b.bindings.size(), 1u);
  const auto& calls = b.find_binding(u"lblXL_3019")->calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0].kind, Argument::Kind::integer);
  EXPECT_EQ(calls[0].args[0].number, -3019);
  EXPECT_FALSE(calls[0].only_if_previous);
  EXPECT_TRUE(calls[1].only_if_previous);
  std::vector<Argument::Kind> kinds;
  for (auto& a : calls[1].args) kinds.push_back(a.kind);
  EXPECT_EQ(kinds, (std::vector<Argument::Kind>{Argument::Kind::text, Argument::Kind::caption,
                                                 Argument::Kind::bookmark, Argument::Kind::doc_fullname,
                                                 Argument::Kind::doc_folder, Argument::Kind::doc_name,
                                                 Argument::Kind::text}));
  EXPECT_EQ(calls[1].args[0].value, u" 5 ");  // literal text is kept as written
  EXPECT_EQ(b.find_action(u"check")->caption, u"检查");
  EXPECT_EQ(b.find_binding(u"lblxl_3019"), nullptr);  // names are case-sensitive
}

TEST(BindingsReader, RefusesWhatTheFormatDoesNotAllow) {
  struct Case {
    const char* what;
    std::string xml;
    const char* message_part;
  };
  const std::string call = R"(<call object="qvd" member="M"/>)";
  const Case cases[] = {
      {"malformed XML", part("special", "<binding control=\"a\">"), "第 "},
      {"wrong root", "<other xmlns=\"urn:formdesk:bindings\" edition=\"special\"/>", "<bindings>"},
      {"wrong namespace", "<bindings edition=\"special\"/>", "命名空间"},
      {"unknown edition", part("both", ""), "edition"},
      {"ProgID of the other edition", part("general", ""), "Brenlow.Tavrin"},
      {"ProgID outside the editions", part("special", "<object id=\"sh\" progid=\"WScript.Shell\"/>"), "WScript.Shell"},
      {"undeclared object", part("special", "<binding control=\"a\"><call object=\"fs\" member=\"M\"/></binding>"), "fs"},
      {"unknown element", part("special", "<script>x</script>"), "<script>"},
      {"unknown argument kind", part("special", "<binding control=\"a\"><call object=\"qvd\" member=\"M\"><file>/etc/passwd</file></call></binding>"), "<file>"},
      {"unknown attribute", part("special", "<binding control=\"a\" onclick=\"x\">" + call + "</binding>"), "onclick"},
      {"integer out of range", part("special", "<binding control=\"a\"><call object=\"qvd\" member=\"M\"><int>70000</int></call></binding>"), "<int>"},
      {"integer that is not a number", part("special", "<binding control=\"a\"><call object=\"qvd\" member=\"M\"><int>3O19</int></call></binding>"), "<int>"},
      {"control without a name", part("special", "<binding control=\"a\"><call object=\"qvd\" member=\"M\"><control/></call></binding>"), "<control>"},
      {"binding without calls", part("special", "<binding control=\"a\"/>"), "没有任何调用"},
      {"binding twice", part("special", "<binding control=\"a\">" + call + "</binding><binding control=\"a\">" + call + "</binding>"), "重复"},
      {"condition on the first call", part("special", "<binding control=\"a\"><call object=\"qvd\" member=\"M\" only-if-previous=\"true\"/></binding>"), "only-if-previous"},
      {"text inside a call", part("special", "<binding control=\"a\"><call object=\"qvd\" member=\"M\">x</call></binding>"), "文字"},
      {"nesting past the bound of every part", part("special", fixtures::nested("<binding control=\"a\">", "", "</binding>", 1000)),
       "嵌套超过 1000 层"},
  };
  for (auto& c : cases) {
    std::string message = refusal(c.xml);
    EXPECT_NE(message.find(c.message_part), std::string::npos) << c.what << ": " << message;
  }
}

TEST(BindingsReader, ErrorNamesTheLine) {
  std::string xml = part("special", "  <binding control=\"a\">\n    <call object=\"qvd\" member=\"M\"><int>x</int></call>\n  </binding>");
  EXPECT_NE(refusal(xml).find("第 5 行"), std::string::npos) << refusal(xml);
}

std::string read_source(const std::string& name) {
  return fixtures::read_file(std::string(FD_FORMS_SOURCE_DIR) + "/" + name);
}

// The forms' own bindings read, write and read back to the same thing.
TEST(BindingsReader, FormBindingsSurviveAWriteAndRead) {
  for (const char* name : {"special.bindings.xml", "general.bindings.xml"}) {
    auto first = bindings::read_bindings(read_source(name));
    auto written = bindings::write_bindings(first);
    auto second = bindings::read_bindings(written);
    EXPECT_EQ(bindings::write_bindings(second), written) << name;
    EXPECT_EQ(second.bindings.size(), first.bindings.size()) << name;
    EXPECT_EQ(second.actions.size(), 2u) << name;
  }
}

}  // namespace
