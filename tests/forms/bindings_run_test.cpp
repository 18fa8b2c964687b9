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
#include "platform/ui/script/script_toolkit.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"
#include "tools/refdb/database_builder.h"

namespace fs = std::filesystem;
using automation::Variant;
using text::Text;
using ui::script::Action;

namespace {

class RegisteredEditions : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    automation::register_server(FD_KELVANE_LIBRARY);
    automation::register_server(FD_TAVRIN_LIBRARY);
  }
  void TearDown() override {
    // Close copies of the references: the list changes while closing.
    auto open_documents = document::Application::instance().documents();
    for (auto doc : open_documents) document::Application::instance().close(doc);
    automation::free_unused_libraries();
  }

  // A small form of the special edition with its own bindings part,
  // opened as the active document.
  std::shared_ptr<document::Document> open_form(const std::string& bindings_body,
                                                const std::string& bookmark_text = "旧值") {
    fixtures::DocxBuilder b;
    b.paragraph({fixtures::label("lblA", "张三"), fixtures::label("lblB", ""),
                 fixtures::bookmark("S_1", bookmark_text)})
        .table({{fixtures::marked_cell("S_2", "  值 ")}})
        .part("formdesk/bindings.xml", std::string(bindings::content_type),
              "<bindings xmlns=\"urn:formdesk:bindings\" edition=\"special\">"
              "<object id=\"qvd\" progid=\"Brenlow.Tavrin\"/>"
              "<object id=\"conn\" progid=\"Brenlow.Sys_ConnDb\"/>"
              "<object id=\"none\" progid=\"Brenlow.Nothing\"/>" +
                  bindings_body + "</bindings>");
    auto file = dir / "form.docx";
    b.write(file);
    return document::Application::instance().open(file);
  }
  std::size_t forms_shown() const { return user.events(ui::script::Event::Kind::form_shown).size(); }

  fixtures::ScratchDir scratch;
  const fs::path& dir = scratch.path();
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed{user};
};

// The first-level discipline picker as the templates bind it, into lblA
// (name) and lblB (code).
const std::string pick_discipline =
    "<call object=\"conn\" member=\"SetInfoTpye\"><text>5</text><control>lblA</control><control>lblB</control></call>"
    "<call object=\"qvd\" member=\"ShowForm_Basic\"/>";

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
// calls do not run either.
TEST_F(RegisteredEditions, RefusesTheWholeSequenceBeforeRunning) {
  struct Case {
    const char* what;
    std::string call;
    const char* message_part;
  };
  const std::string wfile = "<call object=\"conn\" member=\"Set_Wfile\">";
  const Case cases[] = {
      {"unknown member", "<call object=\"qvd\" member=\"Shell\"/>", "没有方法 Shell"},
      {"a field, not a method", "<call object=\"qvd\" member=\"strConn\"/>", "没有方法 strConn"},
      {"member of the other edition", "<call object=\"qvd\" member=\"ShowForm_XWQK\"/>", "没有方法"},
      // Only the entry members may be bound; the others are for the libraries' own callers.
      {"bookmark writer", "<call object=\"qvd\" member=\"SetBookMark\"><text>S_1</text><text>新值</text></call>",
       "不能调用 Brenlow.Tavrin.SetBookMark"},
      {"bookmark reader", "<call object=\"qvd\" member=\"GetBookMark\"><text>S_1</text></call>", "不能调用"},
      {"completion code", "<call object=\"qvd\" member=\"Set_SBM\"/>", "不能调用"},
      {"protection", "<call object=\"qvd\" member=\"UnProtect\"/>", "不能调用"},
      {"database", "<call object=\"conn\" member=\"Conn_Access\"><text>Info_DB.dat</text><text>admin</text><text></text></call>",
       "不能调用 Brenlow.Sys_ConnDb.Conn_Access"},
      {"statement", "<call object=\"conn\" member=\"UpdateExcute\"><bookmark>S_1</bookmark></call>", "不能调用"},
      {"a path of the form's choosing", wfile + "<text>/etc/passwd</text><doc-name/><text>a</text><text>1</text></call>",
       "第 1 个参数（fp）只能是 <doc-fullname/>"},
      {"another file name", wfile + "<doc-fullname/><text>passwd</text><text>a</text><text>1</text></call>",
       "第 2 个参数（fn）只能是 <doc-name/>"},
      {"too few arguments", "<call object=\"conn\" member=\"SetInfoTpye\"><text>5</text></call>", "需要 3 个参数"},
      {"too many arguments", "<call object=\"qvd\" member=\"Check_data\"><int>1</int></call>", "需要 0 个参数"},
      {"text for an object", "<call object=\"qvd\" member=\"ShowForm_ZYXL\"><int>3019</int><text>lblA</text></call>", "类型不符"},
      {"object for a text", "<call object=\"conn\" member=\"Set_Fid\"><control>lblA</control></call>", "类型不符"},
      {"class not registered", "<call object=\"none\" member=\"Run\"/>", "没有注册"},
      {"control not in the document", "<call object=\"conn\" member=\"Set_Fid\"><caption>lblZ</caption></call>", "没有控件 lblZ"},
      {"bookmark not in the document", "<call object=\"conn\" member=\"Set_Fid\"><bookmark>S_9</bookmark></call>", "没有书签 S_9"},
  };
  for (auto& c : cases) {
    auto doc = open_form("<action id=\"go\" caption=\"go\">" + pick_discipline + c.call + "</action>");
    auto b = bindings::read_document_bindings(*doc);
    auto log = bindings::run_action(b, u"go", doc);
    EXPECT_TRUE(log.refused) << c.what;
    EXPECT_TRUE(log.calls.empty()) << c.what;
    ASSERT_TRUE(log.error) << c.what;
    EXPECT_EQ(log.error->number(), bindings::invalid_bindings) << c.what;
    EXPECT_NE(text::to_utf8(log.error->description()).find(c.message_part), std::string::npos)
        << c.what << ": " << text::to_utf8(log.error->description());
    EXPECT_EQ(forms_shown(), 0u) << c.what;
    EXPECT_EQ(doc->bookmark_text(u"S_1"), u"旧值") << c.what;
    document::Application::instance().close(doc);
  }
}

// A binding runs through the registered library on the active document:
// control arguments are the document's own labels, caption and bookmark
// arguments are read at the call.
TEST_F(RegisteredEditions, RunsThroughTheRegisteredLibrary) {
  auto doc = open_form(
      "<binding control=\"lblA\">"
      "<call object=\"conn\" member=\"Set_Fid\"><caption>lblA</caption></call>" +
      pick_discipline +
      "<call object=\"conn\" member=\"Set_Fid\"><caption>lblA</caption></call>"
      "<call object=\"conn\" member=\"Set_Fid\"><bookmark>S_2</bookmark></call>"
      "<call object=\"conn\" member=\"Set_Wfile\"><doc-fullname/><doc-name/><caption>lblA</caption>"
      "<bookmark>S_1</bookmark></call>"
      "</binding>");
  user.add({Action::dbl_click(u"ListBox1", u"0101 : 哲学")});
  auto b = bindings::read_document_bindings(*doc);
  auto log = bindings::run_binding(b, u"lblA", doc);
  ASSERT_TRUE(log.ok()) << log.describe();
  ASSERT_EQ(log.calls.size(), 6u);
  EXPECT_EQ(forms_shown(), 1u);
  EXPECT_EQ(doc->control_caption(u"lblA"), u"哲学");
  EXPECT_EQ(doc->control_caption(u"lblB"), u"0101");
  EXPECT_EQ(log.calls[0].arguments, (std::vector<std::string>{"text:张三"}));
  EXPECT_EQ(log.calls[3].arguments, (std::vector<std::string>{"text:哲学"}));  // after the picking
  // A bookmark argument reads as GetBookMark does: spaces trimmed first,
  // then the end-of-cell mark removed, so the space before the mark stays.
  EXPECT_EQ(log.calls[4].arguments, (std::vector<std::string>{"text:值 "}));
  EXPECT_EQ(log.calls[5].arguments,
            (std::vector<std::string>{"text:" + (dir / "form.docx").string(), "text:form.docx", "text:哲学",
                                      "text:旧值"}));
  EXPECT_NE(log.describe().find("Brenlow.Sys_ConnDb.Set_Fid(text:张三)"), std::string::npos) << log.describe();
}

// The hostile form: a click that would open another database through a
// path leading out of the library's folder and run one of the form's own
// bookmarks as SQL on it. The binding is refused; called directly, as
// `formdesk call` may, Conn_Access fails to open and the statement fails
// with it. Neither that database nor the reference database changes.
TEST_F(RegisteredEditions, AFormCannotReachAnotherDatabase) {
  fixtures::ScratchDir elsewhere;
  const fs::path other = elsewhere / "other.db";
  refdb_tool::build_test_database("", other.string());  // a plain SQLite file, no key
  const fs::path library_folder = fs::path(FD_KELVANE_LIBRARY).parent_path();
  const fs::path reference = library_folder / "Info_DB.dat";
  const std::string other_before = fixtures::read_file(other);
  const std::string reference_before = fixtures::read_file(reference);
  ASSERT_FALSE(other_before.empty());
  ASSERT_FALSE(reference_before.empty());
  const std::string traversal = fs::relative(other, library_folder).string();
  ASSERT_EQ(traversal.rfind("..", 0), 0u) << traversal;

  auto doc = open_form(
      "<binding control=\"lblA\">"
      "<call object=\"conn\" member=\"Conn_Access\"><text>" + traversal +
          "</text><text>admin</text><text></text></call>"
          "<call object=\"conn\" member=\"UpdateExcute\"><bookmark>S_1</bookmark></call>"
          "</binding>",
      "drop table TEST_INFO");
  auto log = bindings::run_binding(bindings::read_document_bindings(*doc), u"lblA", doc);
  EXPECT_TRUE(log.refused);
  EXPECT_TRUE(log.calls.empty());

  auto conn = automation::create_object(u"Brenlow.Sys_ConnDb");
  std::vector<Variant> open{Variant(text::from_utf8(traversal)), Variant(u"admin"), Variant(u"")};
  EXPECT_NO_THROW(conn->call(u"Conn_Access", open));
  std::vector<Variant> drop{Variant(u"drop table TEST_INFO")};
  EXPECT_NO_THROW(conn->call(u"UpdateExcute", drop));
  const auto shown = user.events(ui::script::Event::Kind::message);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, u"错误提示");
  EXPECT_NE(shown[0].text.find(u"无效"), Text::npos) << text::to_utf8(shown[0].text);
  EXPECT_EQ(shown[1].title, u"错误提示");
  conn = nullptr;

  EXPECT_EQ(fixtures::read_file(other), other_before);
  EXPECT_EQ(fixtures::read_file(reference), reference_before);
}

// An error raised by a member ends the run; what ran before stays done.
TEST_F(RegisteredEditions, AnErrorEndsTheRunAndKeepsWhatRan) {
  auto doc = open_form(
      "<action id=\"go\" caption=\"go\">" + pick_discipline +
      "<call object=\"conn\" member=\"SetInfoTpye\"><text>x</text><control>lblA</control><control>lblB</control></call>"
      "<call object=\"qvd\" member=\"ShowForm_Basic\"/>"
      "</action>");
  user.add({Action::dbl_click(u"ListBox1", u"0101 : 哲学")});
  auto log = bindings::run_action(bindings::read_document_bindings(*doc), u"go", doc);
  EXPECT_FALSE(log.refused);
  ASSERT_TRUE(log.error);
  EXPECT_EQ(log.calls.size(), 3u);  // the type mismatch ends it
  EXPECT_EQ(forms_shown(), 1u);
  EXPECT_EQ(doc->control_caption(u"lblA"), u"哲学");
}

TEST_F(RegisteredEditions, UnknownControlOrActionIsRefused) {
  auto doc = open_form("<action id=\"go\" caption=\"go\"><call object=\"qvd\" member=\"Check_data\"/></action>");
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
        {{1, u"Yes", automation::invoke_method, {}, true, automation::ParamType::variant, true},
         {2, u"No", automation::invoke_method, {}, true, automation::ParamType::variant, true},
         {3, u"Count", automation::invoke_method, {}, true, automation::ParamType::variant, true},
         {4, u"Fail", automation::invoke_method, {}, false, automation::ParamType::variant, true}}};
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
