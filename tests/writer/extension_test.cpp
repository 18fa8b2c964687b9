// The extension installed with `unopkg add` into the profile of a Writer
// the test starts (and ends): a form with our edition stamp is recognised
// when Writer loads it, other documents are left alone; its commands,
// dispatched as the toolbar and the clicks dispatch them, run the form's
// bindings as formdesk runs them (the dialogs played by scripted answers),
// and the final copy's PDF is Writer's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/awt/MouseButton.hpp>
#include <com/sun/star/awt/XMouseClickHandler.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessibleAction.hpp>
#include <com/sun/star/accessibility/XAccessibleEditableText.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <nlohmann/json.hpp>

#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "platform/document/docx_document.h"
#include "platform/office/child_process.h"
#include "tests/fixtures/docx_edit.h"
#include "tests/fixtures/pdf_text.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/writer/extension_commands.h"
#include "tests/writer/writer_windows.h"
#include "writer/form_controls.h"
#include "writer/uno_properties.h"
#include "writer/uno_text.h"
#include "writer/writer_process.h"

namespace {

namespace css = com::sun::star;
namespace fs = std::filesystem;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using writer_test::CommandAnswer;
using writer_test::dispatch;
using writer_test::form_texts;
using writer_test::frame_of;
using writer_test::minimal_steps;
using writer_test::step_of;

css::uno::Sequence<css::beans::PropertyValue> hidden() {
  return writer::properties({writer::property("Hidden", Any(true))});
}

Reference<css::lang::XComponent> load(writer::WriterProcess& writer, const rtl::OUString& url) {
  const Reference<css::frame::XComponentLoader> loader(writer.desktop(), UNO_QUERY_THROW);
  return loader->loadComponentFromURL(url, writer::to_ou(std::string("_blank")), 0, hidden());
}

std::string title_of(const Reference<css::lang::XComponent>& doc) {
  return writer::to_utf8(Reference<css::frame::XTitle>(doc, UNO_QUERY_THROW)->getTitle());
}

void close(const Reference<css::lang::XComponent>& doc) { Reference<css::util::XCloseable>(doc, UNO_QUERY_THROW)->close(true); }

void save_as_docx(const Reference<css::lang::XComponent>& doc, const fs::path& file) {
  Reference<css::frame::XStorable>(doc, UNO_QUERY_THROW)
      ->storeToURL(writer::file_url(file),
                   writer::properties({writer::property("FilterName", Any(writer::to_ou(std::string("MS Word 2007 XML"))))}));
}

TEST(WriterExtension, AFormWithTheEditionStampIsRecognisedWhenWriterLoadsIt) {
  fixtures::ScratchDir folder;
  const auto writer = writer::WriterProcess::start(std::chrono::seconds(120), {FD_EXTENSION});
  for (const char* form : {"Kelvane", "Tavrin"}) {
    const fs::path file = folder.path() / (std::string(form) + ".docx");
    fs::copy_file(fs::path(FD_FORMS_DIR) / file.filename(), file);
    const auto doc = load(*writer, writer::file_url(file));
    const std::string edition = std::string(form) == "Kelvane" ? "special" : "general";
    EXPECT_EQ(title_of(doc), file.filename().string() + "（formdesk 表单，" + edition + "版）");
    close(doc);
  }
  // A document without the stamp keeps Writer's own title.
  const fs::path plain = folder.path() / "plain.docx";
  {
    const auto fresh = load(*writer, writer::to_ou(std::string("private:factory/swriter")));
    save_as_docx(fresh, plain);
    close(fresh);
  }
  const auto doc = load(*writer, writer::file_url(plain));
  EXPECT_EQ(title_of(doc), "plain.docx");
  close(doc);
}

// 检查 on an empty form of each edition as LibreOffice saved it: the form's
// action "check" calls the edition library, found through the class
// registry of a scratch user, which names the first area still missing in
// Writer's own message box, and answers False. On a document that is no
// form of ours the command says so and runs nothing.
TEST(WriterExtension, TheCheckCommandRunsTheEditionsCheckOnTheFormInWriter) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Writer's process, which has no AddressSanitizer runtime, cannot load the commands' libraries of "
                  "a sanitizer build";
#endif
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);  // Writer inherits it
  automation::register_server(FD_KELVANE_LIBRARY);
  const auto writer = writer::WriterProcess::start(std::chrono::seconds(120), {FD_EXTENSION});

  // The general edition is registered by the command itself, as formdesk registers it.
  struct Case {
    const char* form;
    const char* progid;
    const char* first_missing;
  };
  for (const Case& c : {Case{"Kelvane", "Brenlow.Tavrin", "请选择投送的一级学科！"},
                        Case{"Tavrin", "Quendal.Tavrin", "请选择投送的一级学科！"}}) {
    SCOPED_TRACE(c.form);
    const fs::path form = folder.path() / (std::string(c.form) + "-saved.docx");
    // A copy of its own: Writer locks what it loads, and other tests open the template too.
    const fs::path template_copy = folder.path() / (std::string(c.form) + ".docx");
    fs::copy_file(fs::path(FD_FORMS_DIR) / template_copy.filename(), template_copy);
    const auto original = load(*writer, writer::file_url(template_copy));
    save_as_docx(original, form);
    close(original);
    const auto doc = load(*writer, writer::file_url(form));
    const CommandAnswer checked = dispatch(*writer, doc, "org.formdesk.writer:check");
    EXPECT_EQ(checked.state, css::frame::DispatchResultState::SUCCESS) << checked.error;
    EXPECT_EQ(checked.result, std::optional<bool>(false));
    EXPECT_EQ(checked.calls, std::string(c.progid) + ".Check_data() -> bool:False\n");
    EXPECT_EQ(checked.messages, std::vector<std::string>{c.first_missing});
    close(doc);
  }

  const auto plain = load(*writer, writer::to_ou(std::string("private:factory/swriter")));
  const CommandAnswer refused = dispatch(*writer, plain, "org.formdesk.writer:check");
  EXPECT_EQ(refused.state, css::frame::DispatchResultState::FAILURE);
  EXPECT_EQ(refused.messages, std::vector<std::string>{"这个文档不是 formdesk 表单"});
  close(plain);
}

// A user of their own (the class registry holds the special edition) and a
// Writer with the extension in its profile.
class WriterCommands : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Writer's process, which has no AddressSanitizer runtime, cannot load the commands' libraries "
                    "of a sanitizer build";
#endif
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    writer = writer_test::writer_of_own_user(folder.path());
  }

  // A fresh copy of the special form's template.
  fs::path new_form(const std::string& name) {
    const fs::path form = folder.path() / name;
    fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
    return form;
  }

  // formdesk plays `steps` on `form` (the docx model, no Writer).
  void play_in_formdesk(const fs::path& form, const nlohmann::json& steps) {
    const writer_test::Played played = writer_test::play_in_formdesk(folder.path(), form, steps);
    ASSERT_EQ(played.exit_code, 0) << played.output;
  }

  fixtures::ScratchDir folder;
  std::unique_ptr<writer::WriterProcess> writer;
};

// A click on 四、主要学习经历's first row, dispatched as the click on the form
// dispatches it, with the answers that fill its entry dialog: the form in
// Writer then holds what formdesk writes for the same answers.
TEST_F(WriterCommands, OpenRunsTheControlsBindingAsFormdeskDoes) {
  const nlohmann::json step = step_of(minimal_steps(), "click", "lblXL_3019");
  const fs::path in_formdesk = new_form("formdesk.docx"), in_writer = new_form("writer.docx");
  play_in_formdesk(in_formdesk, nlohmann::json::array({step}));

  const auto doc = load(*writer, writer::file_url(in_writer));
  const CommandAnswer opened = dispatch(*writer, doc, "org.formdesk.writer:open?Area=lblXL_3019", step.at("user"));
  EXPECT_EQ(opened.state, css::frame::DispatchResultState::SUCCESS) << opened.error;
  EXPECT_EQ(opened.unused_answers, 0) << opened.log;
  EXPECT_NE(opened.log.find("\"form_shown\""), std::string::npos) << opened.log;
  close(doc);

  const auto expected = form_texts(in_formdesk), got = form_texts(in_writer);
  const auto before = form_texts(FD_FORMS_DIR "/Kelvane.docx");
  std::vector<std::string> changed;
  for (const auto& [what, value] : expected) {
    EXPECT_EQ(got.count(what) ? got.at(what) : "(missing)", value) << what;
    if (before.at(what) != value) changed.push_back(what + "=" + value);
  }
  // What the dialog writes: the row's institution, and its period on the control.
  EXPECT_EQ(changed,
            (std::vector<std::string>{"bookmark S_3020=中国科学技术大学", "caption lblXL_3019=2017-09 至 2023-06"}));
}

// Writer's own Save As of a form (.uno:SaveAs, dispatched to the form's
// frame as a macro dispatches it). Under a .docx name given, it is
// formdesk's save as there, asking nothing: the new file holds the form as
// formdesk writes it (its bindings, every label and bookmark as the dialog
// left them), Writer's window names it, the old file stays as it was.
// Without a name the user picks one (a headless Writer shows no picker: as
// cancelled, nothing is saved); a name that is a link is refused as
// formdesk refuses it, in a message box; another format stays Writer's.
TEST_F(WriterCommands, WritersSaveAsOfAFormIsFormdesksSaveAs) {
  const nlohmann::json step = step_of(minimal_steps(), "click", "lblXL_3019");
  const fs::path in_formdesk = new_form("formdesk.docx"), form = new_form("form.docx");
  play_in_formdesk(in_formdesk, nlohmann::json::array({step}));
  const auto doc = load(*writer, writer::file_url(form));
  const CommandAnswer opened = dispatch(*writer, doc, "org.formdesk.writer:open?Area=lblXL_3019", step.at("user"));
  ASSERT_EQ(opened.state, css::frame::DispatchResultState::SUCCESS) << opened.error;
  // The dialog saved the form; a change after it is the save as's alone.
  Reference<css::util::XModifiable>(doc, UNO_QUERY_THROW)->setModified(true);
  const std::string old_bytes = fixtures::read_file(form);

  const auto argument = [](const char* name, const std::string& value) {
    return writer::property(name, Any(writer::to_ou(value)));
  };
  const auto save_as = [&](const std::vector<css::beans::PropertyValue>& arguments) {
    return writer_test::send(*writer, doc, ".uno:SaveAs", writer::properties(arguments)).wait(std::chrono::seconds(60));
  };
  const auto url = [&] { return Reference<css::frame::XModel>(doc, UNO_QUERY_THROW)->getURL(); };
  const auto title = [](const fs::path& file) { return file.filename().string() + "（formdesk 表单，special版）"; };
  ASSERT_EQ(title_of(doc), title(form));

  const CommandAnswer cancelled = save_as({});
  EXPECT_NE(cancelled.state, css::frame::DispatchResultState::SUCCESS);
  EXPECT_EQ(cancelled.messages, std::vector<std::string>{});
  EXPECT_EQ(url(), writer::file_url(form));

  const fs::path theirs = folder.path() / "theirs.docx", link = folder.path() / "link.docx";
  std::ofstream(theirs) << "theirs";
  fs::create_symlink(theirs, link);
  const CommandAnswer through_link = save_as({argument("URL", writer::to_utf8(writer::file_url(link)))});
  EXPECT_EQ(through_link.state, css::frame::DispatchResultState::FAILURE);
  EXPECT_NE(through_link.error, "");
  EXPECT_EQ(through_link.messages, std::vector<std::string>{"保存失败：" + through_link.error});
  EXPECT_TRUE(fixtures::read_file(theirs) == "theirs") << "written through the link";
  EXPECT_EQ(url(), writer::file_url(form));

  const fs::path renamed = folder.path() / "另存为.docx";
  const CommandAnswer saved = save_as({argument("URL", writer::to_utf8(writer::file_url(renamed))),
                                       argument("FilterName", "MS Word 2007 XML")});
  EXPECT_EQ(saved.state, css::frame::DispatchResultState::SUCCESS) << saved.error;
  EXPECT_EQ(saved.messages, std::vector<std::string>{});
  EXPECT_EQ(url(), writer::file_url(renamed));
  EXPECT_EQ(title_of(doc), title(renamed));
  EXPECT_TRUE(fixtures::read_file(form) == old_bytes) << "the old file changed";
  {
    const auto made = document::open_docx(renamed), old = document::open_docx(form);
    EXPECT_NE(made->custom_part("/formdesk/bindings.xml"), "");
    EXPECT_EQ(made->custom_part("/formdesk/bindings.xml"), old->custom_part("/formdesk/bindings.xml"));
    made->close();
    old->close();
  }
  EXPECT_EQ(form_texts(renamed), form_texts(in_formdesk));

  const fs::path odt = folder.path() / "form.odt";
  const CommandAnswer writers =
      save_as({argument("URL", writer::to_utf8(writer::file_url(odt))), argument("FilterName", "writer8")});
  EXPECT_NE(writers.state, css::frame::DispatchResultState::FAILURE) << writers.error;
  EXPECT_TRUE(fs::exists(odt));
  EXPECT_EQ(url(), writer::file_url(odt));
  EXPECT_EQ(title_of(doc), title(odt));
  close(doc);
}

// Writer's view cursor placed by UNO where a click places it: in the label
// of a bound control, `open` without a control named (the toolbar's 录入修改)
// runs that control's binding and the click handler takes a single left
// click; anywhere else, with a double click or a drag, the click stays
// Writer's.
TEST_F(WriterCommands, AClickIsTheFormsOnlyOnABoundControl) {
  const nlohmann::json step = step_of(minimal_steps(), "click", "lblXL_3019");
  const fs::path form = new_form("form.docx");
  const auto doc = load(*writer, writer::file_url(form));
  const Reference<css::frame::XController> controller =
      Reference<css::frame::XModel>(doc, UNO_QUERY_THROW)->getCurrentController();
  const Reference<css::text::XTextViewCursor> cursor =
      Reference<css::text::XTextViewCursorSupplier>(controller, UNO_QUERY_THROW)->getViewCursor();
  Reference<css::text::XTextRange> label;
  const auto fields =
      Reference<css::text::XTextFieldsSupplier>(doc, UNO_QUERY_THROW)->getTextFields()->createEnumeration();
  while (fields->hasMoreElements() && !label.is()) {
    const Reference<css::text::XTextField> field(fields->nextElement(), UNO_QUERY_THROW);
    if (writer::label_name_of_field(Reference<css::beans::XPropertySet>(field, UNO_QUERY_THROW)) == u"lblXL_3019")
      label = field->getAnchor();
  }
  ASSERT_TRUE(label.is());

  const Any controller_argument(controller);
  const Reference<css::awt::XMouseClickHandler> clicks(
      writer->context()->getServiceManager()->createInstanceWithArgumentsAndContext(
          writer::to_ou(std::string("org.formdesk.writer.FormClicks")),
          css::uno::Sequence<Any>(&controller_argument, 1), writer->context()),
      UNO_QUERY_THROW);
  css::awt::MouseEvent click;
  click.Buttons = css::awt::MouseButton::LEFT;
  click.ClickCount = 1;
  css::awt::MouseEvent double_click = click;
  double_click.ClickCount = 2;

  // Writer's cursor moves on the press; the release decides.
  auto taken = [&](const css::awt::MouseEvent& press, const css::awt::MouseEvent& release) {
    clicks->mousePressed(press);
    return bool(clicks->mouseReleased(release));
  };
  css::awt::MouseEvent dragged = click;
  dragged.X += 40;

  cursor->gotoStart(false);  // the form's title: no control
  EXPECT_FALSE(taken(click, click));
  const CommandAnswer nothing = dispatch(*writer, doc, "org.formdesk.writer:open", nlohmann::json::array());
  EXPECT_EQ(nothing.state, css::frame::DispatchResultState::FAILURE);
  EXPECT_EQ(nothing.messages, std::vector<std::string>{"请先把光标移到表单中要录入的项目上"});

  cursor->gotoRange(label->getStart(), false);
  cursor->goRight(1, false);
  EXPECT_FALSE(taken(double_click, double_click));
  EXPECT_FALSE(taken(click, dragged));  // a selection, not a click
  const CommandAnswer opened = dispatch(*writer, doc, "org.formdesk.writer:open", step.at("user"));
  EXPECT_EQ(opened.state, css::frame::DispatchResultState::SUCCESS) << opened.error;
  EXPECT_EQ(opened.calls.rfind("Brenlow.Tavrin.ShowForm_ZYXL(i2:3019", 0), 0u) << opened.calls;
  // Taken from Writer; the binding it then runs shows Writer's own dialog
  // (which a headless Writer does not show), before any later command runs.
  EXPECT_TRUE(taken(click, click));
  dispatch(*writer, doc, "org.formdesk.writer:check", nlohmann::json::array());
  close(doc);
}

// The form's toolbar in the layout of the form's window, not in that of any
// other text document, before or after a form (the documents are shown:
// a hidden window lays out no toolbars).
TEST_F(WriterCommands, TheToolbarShowsForOurFormsOnly) {
  const Reference<css::frame::XComponentLoader> loader(writer->desktop(), UNO_QUERY_THROW);
  auto shown = [&](const rtl::OUString& url) {
    return loader->loadComponentFromURL(url, writer::to_ou(std::string("_blank")), 0, {});
  };
  auto toolbar_visible = [&](const Reference<css::lang::XComponent>& doc) {
    // The toolbar is chosen once the view is made: a command runs after that.
    dispatch(*writer, doc, "org.formdesk.writer:check", nlohmann::json::array());
    Reference<css::frame::XLayoutManager> layout;
    Reference<css::beans::XPropertySet>(frame_of(doc), UNO_QUERY_THROW)
            ->getPropertyValue(writer::to_ou(std::string("LayoutManager"))) >>= layout;
    return layout->isElementVisible(
        writer::to_ou(std::string("private:resource/toolbar/addon_org.formdesk.writer.toolbar")));
  };
  const rtl::OUString new_text = writer::to_ou(std::string("private:factory/swriter"));
  const auto before = shown(new_text);
  EXPECT_FALSE(toolbar_visible(before));
  const auto form = shown(writer::file_url(new_form("form.docx")));
  EXPECT_TRUE(toolbar_visible(form));
  const auto after = shown(new_text);
  EXPECT_FALSE(toolbar_visible(after));
  EXPECT_TRUE(toolbar_visible(form));
  for (const auto& doc : {before, after, form}) close(doc);
}

// A form whose bindings call a member the edition does not let a form call:
// refused before anything runs, said as formdesk says it.
TEST_F(WriterCommands, ABindingOfAMemberThatIsNotBindableIsRefused) {
  const fs::path form = new_form("form.docx");
  {
    const auto doc = document::open_docx(form);
    std::string part = doc->custom_part("/formdesk/bindings.xml");
    const std::string bound = R"(<call object="qvd" member="ShowForm_JBXX" />)";
    ASSERT_NE(part.find(bound), std::string::npos);
    part.replace(part.find(bound), bound.size(), R"(<call object="qvd" member="UnProtect"/>)");
    doc->set_custom_part("/formdesk/bindings.xml", "application/vnd.formdesk.bindings+xml", part);
    doc->save();
    doc->close();
  }
  const auto before = form_texts(form);
  const auto doc = load(*writer, writer::file_url(form));
  const CommandAnswer refused =
      dispatch(*writer, doc, "org.formdesk.writer:open?Area=lblName", nlohmann::json::array());
  EXPECT_EQ(refused.state, css::frame::DispatchResultState::FAILURE);
  const std::string why = "qvd.UnProtect：表单的绑定不能调用 Brenlow.Tavrin.UnProtect";
  EXPECT_EQ(refused.error, why);
  EXPECT_EQ(refused.messages, std::vector<std::string>{why});
  // Answers that are not the user's actions: refused before anything runs.
  const CommandAnswer malformed = dispatch(*writer, doc, "org.formdesk.writer:open?Area=lblXL_3019",
                                           nlohmann::json::parse(R"([{"do": "jump"}])"));
  EXPECT_EQ(malformed.state, css::frame::DispatchResultState::FAILURE);
  EXPECT_EQ(malformed.error.rfind("脚本有误（用户操作，第 1 个用户操作）", 0), 0u) << malformed.error;
  close(doc);
  EXPECT_EQ(form_texts(form), before);
}

// 生成打印稿 on a complete form: the final copy beside it, and its PDF as
// Writer exports it, archival; made again over a PDF that is a symbolic
// link, the link is refused as formdesk refuses it.
TEST_F(WriterCommands, TheFinalCopyIsMadeInWriterWithWritersPdf) {
  nlohmann::json steps = minimal_steps();
  const nlohmann::json final_copy = steps.back();
  ASSERT_EQ(final_copy.value("action", ""), "生成打印稿");
  steps.erase(steps.size() - 1);
  const fs::path form = new_form("form.docx");
  play_in_formdesk(form, steps);

  const fs::path out = folder.path() / "copies";
  fs::create_directory(out);
  nlohmann::json answers = final_copy.at("user");
  for (nlohmann::json& a : answers)
    if (a.at("do") == "choose_folder") a["path"] = "copies";  // beside the form
  const auto doc = load(*writer, writer::file_url(form));
  const CommandAnswer made = dispatch(*writer, doc, "org.formdesk.writer:finalcopy", answers);
  EXPECT_EQ(made.state, css::frame::DispatchResultState::SUCCESS) << made.error << made.log;
  EXPECT_EQ(made.unused_answers, 0) << made.log;

  std::vector<fs::path> made_files;
  for (const auto& entry : fs::directory_iterator(out)) made_files.push_back(entry.path().filename());
  std::sort(made_files.begin(), made_files.end());
  ASSERT_EQ(made_files, (std::vector<fs::path>{"form(郑晓岚-61834).docx", "form(郑晓岚-61834).pdf"})) << made.log;
  const fs::path pdf = out / made_files[1];
  const office::Finished info =
      office::run_and_wait("/usr/bin/pdfinfo", {"-meta", pdf.string()}, std::chrono::seconds(60));
  EXPECT_NE(info.output.find("<pdfaid:part>2</pdfaid:part>"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("<pdfaid:conformance>B</pdfaid:conformance>"), std::string::npos) << info.output;
  const std::string title = step_of(steps, "click", "SBXM_ZN").at("user").at(0).at("text");
  EXPECT_EQ(fixtures::occurrences(fixtures::pdf_text(pdf), fixtures::without_spaces(title)), 1u);

  auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // Made again: the PDF of that name is the user's to keep.
  const std::string first_pdf = bytes(pdf);
  nlohmann::json keep = answers;
  keep.insert(keep.end() - 1, nlohmann::json::parse(R"({"do": "answer", "answer": "no"})"));
  const CommandAnswer kept = dispatch(*writer, doc, "org.formdesk.writer:finalcopy", keep);
  EXPECT_EQ(kept.state, css::frame::DispatchResultState::SUCCESS) << kept.error << kept.log;
  EXPECT_EQ(kept.unused_answers, 0) << kept.log;
  const std::string question = "文件“" + pdf.string() + "”已存在，要用新生成的PDF替换它吗？";
  EXPECT_EQ(std::count(kept.messages.begin(), kept.messages.end(), question), 1) << kept.log;
  EXPECT_NE(kept.log.find("未生成PDF：保留了原有的文件 " + pdf.string()), std::string::npos) << kept.log;
  EXPECT_EQ(bytes(pdf), first_pdf);

  // A PDF of that name that is a symbolic link is never written through.
  const fs::path elsewhere = folder.path() / "elsewhere.pdf";
  std::ofstream(elsewhere) << "not to be written";
  fs::remove(pdf);
  fs::create_symlink(elsewhere, pdf);
  const CommandAnswer again = dispatch(*writer, doc, "org.formdesk.writer:finalcopy", answers);
  EXPECT_EQ(again.unused_answers, 0) << again.log;
  const std::string refused = "未能生成PDF：" + pdf.string() + " 是一个符号链接，不会写入它指向的文件";
  EXPECT_EQ(std::count(again.messages.begin(), again.messages.end(), refused), 1) << again.log;
  EXPECT_TRUE(fs::is_symlink(pdf));
  EXPECT_EQ(bytes(elsewhere), "not to be written");
  close(doc);
}

// The dialogs in Writer's own process: a click on an entry label
// dispatched without answers shows the entry dialog as Writer's own, in
// Writer's loop (a Writer with windows, on the X server and window manager
// the test runs under). The user, through Writer's accessibility tree as a
// screen reader goes, finds it by its caption, types into the box its label
// names and presses 确定: the command answers once the dialog is gone, and
// the form holds what was typed.
TEST(WriterExtensionDialogs, AClickShowsTheEntryDialogInWriterAndWhatIsTypedReachesTheForm) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Writer's process, which has no AddressSanitizer runtime, cannot load the commands' libraries of "
                  "a sanitizer build";
#endif
  namespace a11y = css::accessibility;
  fixtures::ScratchDir folder;
  const auto writer = writer_test::writer_of_own_user(folder.path(), writer::WriterProcess::Windows::shown);
  const fs::path form = folder.path() / "form.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
  const auto doc = Reference<css::frame::XComponentLoader>(writer->desktop(), UNO_QUERY_THROW)
                       ->loadComponentFromURL(writer::file_url(form), writer::to_ou(std::string("_blank")), 0, {});

  bool came = false;
  std::string failure;
  std::thread user([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    writer_test::Accessible dialog;
    while (!dialog.is() && std::chrono::steady_clock::now() < until) {
      dialog = writer_test::top_window(writer->context(), a11y::AccessibleRole::DIALOG, "获基金资助情况");
      if (!dialog.is()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!dialog.is()) return;
    came = true;
    try {
      const Reference<a11y::XAccessibleEditableText> body(
          writer_test::find_in(dialog, a11y::AccessibleRole::TEXT, "批准单位"), UNO_QUERY_THROW);
      body->setText(writer::to_ou(std::string("某基金委")));
      Reference<a11y::XAccessibleAction>(writer_test::find_in(dialog, a11y::AccessibleRole::PUSH_BUTTON, "确定"),
                                         UNO_QUERY_THROW)
          ->doAccessibleAction(0);
    } catch (const css::uno::Exception& e) {
      failure = writer::to_utf8(e.Message);
    }
  });
  const CommandAnswer opened = dispatch(*writer, doc, "org.formdesk.writer:open?Area=lblJJZZQK_3124");
  user.join();
  EXPECT_TRUE(came) << "no dialog came within 20 s";
  EXPECT_EQ(failure, "");
  EXPECT_EQ(opened.state, css::frame::DispatchResultState::SUCCESS) << opened.error;
  EXPECT_EQ(opened.messages, std::vector<std::string>{});
  close(doc);
  const auto texts = form_texts(form);
  EXPECT_EQ(texts.at("bookmark S_3125"), "某基金委");
  EXPECT_EQ(texts.at("caption lblJJZZQK_3124"), "1960-01");
}

}  // namespace
