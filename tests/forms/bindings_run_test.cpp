// Running bindings: the templates' bindings against the registered edition
// libraries, refusals before anything runs, and runs through real members.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "host/bindings/runner.h"
#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "platform/document/document.h"
#include "tests/fixtures/docx_builder.h"

namespace fs = std::filesystem;
using automation::Variant;
using text::Text;

namespace {

class RegisteredEditions : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    dir = fs::temp_directory_path() / ("fd-forms-run-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    automation::register_server(FD_KELVANE_LIBRARY);
    automation::register_server(FD_TAVRIN_LIBRARY);
  }
  void TearDown() override {
    // Close copies of the references: the list changes while closing.
    auto open_documents = document::Application::instance().documents();
    for (auto doc : open_documents) document::Application::instance().close(doc);
    automation::free_unused_libraries();
    fs::remove_all(dir);
  }

  // A small form of the special edition with its own bindings part,
  // opened as the active document.
  std::shared_ptr<document::Document> open_form(const std::string& bindings_body) {
    fixtures::DocxBuilder b;
    b.paragraph({fixtures::label("lblA", "张三"), fixtures::bookmark("S_1", "旧值")})
        .table({{fixtures::marked_cell("S_2", "  值 ")}})
        .part("formdesk/bindings.xml", std::string(bindings::content_type),
              "<bindings xmlns=\"urn:formdesk:bindings\" edition=\"special\">"
              "<object id=\"qvd\" progid=\"Brenlow.Tavrin\"/>"
              "<object id=\"none\" progid=\"Brenlow.Nothing\"/>" +
                  bindings_body + "</bindings>");
    auto file = dir / "form.docx";
    b.write(file);
    return document::Application::instance().open(file);
  }

  fs::path dir;
};

// Every call of every binding and action of both templates names a method of
// its edition's registered classes with fitting arguments.
TEST_F(RegisteredEditions, TemplateBindingsNameRealMembers) {
  for (const char* name : {"Kelvane.docx", "Tavrin.docx"}) {
    auto copy = dir / name;
    fs::copy_file(fs::path(FD_FORMS_DIR) / name, copy);
    auto doc = document::Document::open(copy);
    auto b = bindings::read_document_bindings(*doc);
    for (auto& binding : b.bindings)
      EXPECT_NO_THROW(bindings::check_calls(b, binding.calls, *doc, bindings::registry_objects()))
          << name << " " << text::to_utf8(binding.control);
    for (auto& action : b.actions)
      EXPECT_NO_THROW(bindings::check_calls(b, action.calls, *doc, bindings::registry_objects()))
          << name << " " << text::to_utf8(action.id);
  }
}

// A faulty call anywhere in a sequence refuses all of it: the valid first
// call does not run either.
TEST_F(RegisteredEditions, RefusesTheWholeSequenceBeforeRunning) {
  const std::string first = "<call object=\"qvd\" member=\"SetBookMark\"><text>S_1</text><text>新值</text></call>";
  struct Case {
    const char* what;
    std::string call;
    const char* message_part;
  };
  const Case cases[] = {
      {"unknown member", "<call object=\"qvd\" member=\"Shell\"/>", "没有方法 Shell"},
      {"a field, not a method", "<call object=\"qvd\" member=\"strConn\"/>", "没有方法 strConn"},
      {"member of the other edition", "<call object=\"qvd\" member=\"ShowForm_XWQK\"/>", "没有方法"},
      {"too few arguments", "<call object=\"qvd\" member=\"SetBookMark\"><text>S_1</text></call>", "需要 2 个参数"},
      {"too many arguments", "<call object=\"qvd\" member=\"Check_data\"><int>1</int></call>", "需要 0 个参数"},
      {"text for an object", "<call object=\"qvd\" member=\"ShowForm_ZYXL\"><int>3019</int><text>lblA</text></call>", "类型不符"},
      {"object for a text", "<call object=\"qvd\" member=\"GetBookMark\"><control>lblA</control></call>", "类型不符"},
      {"class not registered", "<call object=\"none\" member=\"Run\"/>", "没有注册"},
      {"control not in the document", "<call object=\"qvd\" member=\"GetBookMark\"><caption>lblB</caption></call>", "没有控件 lblB"},
      {"bookmark not in the document", "<call object=\"qvd\" member=\"GetBookMark\"><bookmark>S_9</bookmark></call>", "没有书签 S_9"},
  };
  for (auto& c : cases) {
    auto doc = open_form("<action id=\"go\" caption=\"go\">" + first + c.call + "</action>");
    auto b = bindings::read_document_bindings(*doc);
    auto log = bindings::run_action(b, u"go", doc);
    EXPECT_TRUE(log.refused) << c.what;
    EXPECT_TRUE(log.calls.empty()) << c.what;
    ASSERT_TRUE(log.error) << c.what;
    EXPECT_EQ(log.error->number(), bindings::invalid_bindings) << c.what;
    EXPECT_NE(text::to_utf8(log.error->description()).find(c.message_part), std::string::npos)
        << c.what << ": " << text::to_utf8(log.error->description());
    EXPECT_EQ(doc->bookmark_text(u"S_1"), u"旧值") << c.what;
    document::Application::instance().close(doc);
  }
}

// A binding runs through the registered library on the active document:
// the caption argument is read at the call, results come back in the log.
TEST_F(RegisteredEditions, RunsThroughTheRegisteredLibrary) {
  auto doc = open_form(
      "<binding control=\"lblA\">"
      "<call object=\"qvd\" member=\"SetBookMark\"><text>S_1</text><caption>lblA</caption></call>"
      "<call object=\"qvd\" member=\"GetBookMark\"><text>S_1</text></call>"
      "<call object=\"qvd\" member=\"Set_SBM\"/>"
      "<call object=\"qvd\" member=\"SetBookMark\"><text>S_1</text><bookmark>S_2</bookmark></call>"
      "</binding>");
  auto b = bindings::read_document_bindings(*doc);
  auto log = bindings::run_binding(b, u"lblA", doc);
  ASSERT_TRUE(log.ok()) << log.describe();
  ASSERT_EQ(log.calls.size(), 4u);
  EXPECT_EQ(log.calls[1].result, Variant(Text(u"张三")));
  EXPECT_EQ(log.calls[2].result.to_text().size(), 11u);  // the completion code
  // A bookmark argument reads as GetBookMark does: spaces trimmed first,
  // then the end-of-cell mark removed, so the space before the mark stays.
  EXPECT_EQ(log.calls[3].arguments, (std::vector<std::string>{"text:S_1", "text:值 "}));
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"值 ");
  EXPECT_NE(log.describe().find("Brenlow.Tavrin.SetBookMark(text:S_1, text:张三)"), std::string::npos)
      << log.describe();
}

// An error raised by a member ends the run; what ran before stays done.
TEST_F(RegisteredEditions, AnErrorEndsTheRunAndKeepsWhatRan) {
  auto doc = open_form(
      "<action id=\"go\" caption=\"go\">"
      "<call object=\"qvd\" member=\"SetBookMark\"><text>S_1</text><text>新值</text></call>"
      "<call object=\"qvd\" member=\"SetBookMark\"><text>S_9</text><text>x</text></call>"
      "<call object=\"qvd\" member=\"SetBookMark\"><text>S_1</text><text>不该写</text></call>"
      "</action>");
  auto log = bindings::run_action(bindings::read_document_bindings(*doc), u"go", doc);
  EXPECT_FALSE(log.refused);
  ASSERT_TRUE(log.error);
  EXPECT_EQ(log.calls.size(), 2u);
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"新值");
}

TEST_F(RegisteredEditions, UnknownControlOrActionIsRefused) {
  auto doc = open_form("<action id=\"go\" caption=\"go\"><call object=\"qvd\" member=\"Set_SBM\"/></action>");
  auto b = bindings::read_document_bindings(*doc);
  EXPECT_TRUE(bindings::run_binding(b, u"lblA", doc).refused);
  EXPECT_TRUE(bindings::run_action(b, u"Go", doc).refused);
}

// A stand-in class: Yes/No return Booleans, Count how often this object was
// called, Fail raises.
class Probe : public automation::Object {
 public:
  const automation::InterfaceInfo& interface_info() const override {
    static const automation::InterfaceInfo info{
        u"_Probe", u"{00000000-0000-0000-0000-000000000000}",
        {{1, u"Yes", automation::invoke_method, {}, true},
         {2, u"No", automation::invoke_method, {}, true},
         {3, u"Count", automation::invoke_method, {}, true},
         {4, u"Fail", automation::invoke_method, {}, false}}};
    return info;
  }

 protected:
  Variant dispatch(const automation::Member& m, unsigned, std::vector<Variant>&) override {
    ++calls_;
    if (m.name == u"Yes") return Variant(true);
    if (m.name == u"No") return Variant(false);
    if (m.name == u"Count") return Variant(std::int32_t{calls_});
    automation::raise(5, "失败");
  }

 private:
  int calls_ = 0;
};

class Probes : public bindings::ObjectSource {
 public:
  std::optional<automation::InterfaceInfo> interface_of(text::TextView) override {
    return Probe().interface_info();
  }
  automation::Ref<automation::Object> create(text::TextView) override {
    ++created;
    return automation::make_object<Probe>();
  }
  int created = 0;
};

TEST_F(RegisteredEditions, ConditionStopsTheSequenceAndObjectsAreFreshPerRun) {
  auto doc = open_form(
      "<action id=\"yes\" caption=\"y\"><call object=\"qvd\" member=\"Yes\"/>"
      "<call object=\"qvd\" member=\"Count\" only-if-previous=\"true\"/></action>"
      "<action id=\"no\" caption=\"n\"><call object=\"qvd\" member=\"No\"/>"
      "<call object=\"qvd\" member=\"Count\" only-if-previous=\"true\"/>"
      "<call object=\"qvd\" member=\"Count\"/></action>"
      "<action id=\"count\" caption=\"c\"><call object=\"qvd\" member=\"Count\"/>"
      "<call object=\"qvd\" member=\"Count\" only-if-previous=\"true\"/></action>");
  auto b = bindings::read_document_bindings(*doc);
  Probes probes;

  auto yes = bindings::run_action(b, u"yes", doc, probes);
  ASSERT_EQ(yes.calls.size(), 2u);
  EXPECT_EQ(yes.calls[1].result, Variant(std::int32_t{2}));  // the same object for both calls

  auto no = bindings::run_action(b, u"no", doc, probes);
  ASSERT_TRUE(no.ok());
  ASSERT_EQ(no.calls.size(), 2u);  // stopped: the third call does not run
  EXPECT_TRUE(no.calls[1].skipped);

  auto count = bindings::run_action(b, u"count", doc, probes);
  ASSERT_EQ(count.calls.size(), 2u);
  EXPECT_EQ(count.calls[0].result, Variant(std::int32_t{1}));  // a fresh object
  EXPECT_TRUE(count.calls[1].skipped);  // a number is not True
  EXPECT_EQ(probes.created, 3);
}

}  // namespace
