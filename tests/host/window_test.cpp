// The desktop window on real .docx files: every control is drawn as a
// clickable area, a click runs the control's binding (through a recording
// stand-in for the class registry), the view then shows the document as the
// binding left it with the selection lit; check boxes toggle, free-text
// areas take what the user types, the form's actions sit in the toolbar.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>

#include "host/app/form_window.h"
#include "host/app/free_text_editor.h"
#include "host/app/new_form_dialog.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/next_modal.h"
#include "tests/host/recording_objects.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;
using host::FormLink;

using host_test::on_next_modal;

class FormWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
      automation::enter_apartment();
    file = folder.path() / "form.docx";
    host_test::write_small_form(file);
    objects.add_member(u"Check_data", 0, [](auto&) { return automation::Variant(true); });
    // What the study-history dialog does, in short: fill the row, save, jump.
    objects.add_member(u"ShowForm_ZYXL", 2, [](std::vector<automation::Variant>& args) {
      auto doc = document::Application::instance().active_document();
      args[1].to_object()->set_default_text(u"2001-09 至 2004-07");
      doc->set_bookmark_text(u"S_3020", u"北京大学");
      doc->save();
      document::Application::instance().selection().go_to_bookmark(u"WP_5");
      return automation::Variant();
    });
  }
  void TearDown() override { document::Application::instance().close_all(); }

  QString shown(const host::FormWindow& w) const { return w.rendered().text->toPlainText(); }

  fixtures::ScratchDir folder;
  fs::path file;
  host_test::RecordingObjects objects;
};

TEST_F(FormWindowTest, EveryControlIsClickableAndAClickRunsItsBinding) {
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  auto doc = window.session()->document();
  for (const text::Text& name : doc->control_names()) {
    SCOPED_TRACE(text::to_utf8(name));
    const QString q = QString::fromStdU16String(name);
    const bool found = window.rendered().find_area(FormLink::Kind::control, q) ||
                       window.rendered().find_area(FormLink::Kind::checkbox, q) ||
                       (q.startsWith("area_") && window.rendered().find_area(FormLink::Kind::free_text, q.mid(5)));
    EXPECT_TRUE(found);
  }

  window.activate(host::to_url({FormLink::Kind::control, QStringLiteral("lblXL_3019")}));
  ASSERT_EQ(objects.calls.size(), 1u);
  EXPECT_EQ(objects.calls[0].progid, u"Brenlow.Tavrin");
  EXPECT_EQ(objects.calls[0].member, u"ShowForm_ZYXL");
  EXPECT_EQ(objects.calls[0].args, (std::vector<std::string>{"i2:3019", "object:DocumentLabel"}));

  // The view shows what the binding wrote, the title says it is saved, and
  // the way-point the binding jumped to is lit.
  EXPECT_TRUE(shown(window).contains(QStringLiteral("2001-09 至 2004-07")));
  EXPECT_TRUE(shown(window).contains(QStringLiteral("北京大学")));
  EXPECT_FALSE(window.isWindowModified());
  const auto marks = window.view()->extraSelections();
  ASSERT_EQ(marks.size(), 1);
  EXPECT_EQ(marks[0].cursor.position(), window.rendered().bookmarks.at("WP_5").start);
  EXPECT_EQ(window.view()->textCursor().position(), window.rendered().bookmarks.at("WP_5").start);
}

TEST_F(FormWindowTest, CheckBoxClickTogglesItAndMarksTheFormUnsaved) {
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("form.docx[*]")));
  EXPECT_FALSE(window.isWindowModified());
  const QUrl box = host::to_url({FormLink::Kind::checkbox, QStringLiteral("ckbLDZ")});
  window.activate(box);
  EXPECT_TRUE(window.session()->document()->checkbox_value(u"ckbLDZ"));
  EXPECT_TRUE(window.isWindowModified());
  EXPECT_TRUE(shown(window).contains(QChar(0x2612)));
  window.activate(box);
  EXPECT_FALSE(window.session()->document()->checkbox_value(u"ckbLDZ"));
  EXPECT_TRUE(objects.calls.empty());
}

TEST_F(FormWindowTest, WhatIsTypedIntoAFreeTextAreaLandsInItsBookmark) {
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  on_next_modal<host::FreeTextEditor>([](host::FreeTextEditor* editor) {
    editor->findChild<QPlainTextEdit*>(QStringLiteral("text"))->setPlainText(QStringLiteral("研究成果一\n研究成果二"));
    editor->accept();
  });
  window.activate(host::to_url({FormLink::Kind::free_text, QStringLiteral("S_3072")}));
  // A line of the editor is a paragraph of the document.
  EXPECT_EQ(window.session()->document()->bookmark_text(u"S_3072"), u"研究成果一\r研究成果二");
  EXPECT_TRUE(window.isWindowModified());
  const host::TextRange area = window.rendered().bookmarks.at("S_3072");
  EXPECT_EQ(shown(window).mid(area.start, area.end - area.start), QStringLiteral("研究成果一\n研究成果二"));
}

TEST_F(FormWindowTest, WhatIsTypedSurvivesAWriteTheFormRefuses) {
  const fs::path locked = folder.path() / "locked.docx";
  host_test::write_small_form(locked, {}, document::allow_only_comments);
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(locked.string())));
  QString warning, kept;
  on_next_modal<host::FreeTextEditor>([&](host::FreeTextEditor* editor) {
    auto* edit = editor->findChild<QPlainTextEdit*>(QStringLiteral("text"));
    edit->setPlainText(QStringLiteral("研究成果"));
    // The refusal comes up over the editor; once it is answered the editor
    // still holds what was typed.
    on_next_modal<QMessageBox>([&, editor, edit](QMessageBox* box) {
      warning = box->text();
      box->accept();
      QTimer::singleShot(0, editor, [&, editor, edit] {
        kept = edit->toPlainText();
        // Giving up what was typed is asked first.
        on_next_modal<QMessageBox>([](QMessageBox* sure) { sure->button(QMessageBox::Yes)->click(); });
        editor->reject();
      });
    });
    editor->accept();
  });
  window.activate(host::to_url({FormLink::Kind::free_text, QStringLiteral("S_3072")}));
  EXPECT_TRUE(warning.contains(QStringLiteral("受保护"))) << warning.toStdString();
  EXPECT_EQ(kept, QStringLiteral("研究成果"));
  EXPECT_TRUE(window.session()->free_text(u"S_3072").empty());
  EXPECT_FALSE(window.isWindowModified());
}

TEST_F(FormWindowTest, FormActionsAreOfferedAndRun) {
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  auto* check = window.findChild<QAction*>(QStringLiteral("action_check"));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->text(), QStringLiteral("检查"));
  check->trigger();
  ASSERT_EQ(objects.calls.size(), 1u);
  EXPECT_EQ(objects.calls[0].member, u"Check_data");
  EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("检查通过，可以生成打印稿。"));
  // A check that fails says so itself; the status bar does not say it passed.
  window.statusBar()->clearMessage();
  objects.add_member(u"Check_data", 0, [](auto&) { return automation::Variant(false); });
  check->trigger();
  EXPECT_EQ(window.statusBar()->currentMessage(), QString());
}

TEST_F(FormWindowTest, AFailingBindingIsShownAndTheFormStaysAsItWas) {
  struct Case {
    std::function<void()> failure;
    QString shown;
  } cases[] = {
      {[] { automation::raise(automation::error::file_error, "不能保存文档"); }, QStringLiteral("不能保存文档")},
      {[] { throw std::bad_alloc(); }, QStringLiteral("内存不足")},
  };
  for (const Case& c : cases) {
    host_test::RecordingObjects failing;
    failing.add_member(u"Check_data", 0);
    failing.add_member(u"ShowForm_ZYXL", 2, [&](auto&) -> automation::Variant {
      c.failure();
      return {};
    });
    host::FormWindow window(failing);
    ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
    QString message;
    on_next_modal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    window.activate(host::to_url({FormLink::Kind::control, QStringLiteral("lblXL_3019")}));
    EXPECT_EQ(message, c.shown);
    EXPECT_EQ(window.session()->document()->control_caption(u"lblXL_3019"), u"[录入修改]");
    EXPECT_TRUE(window.session()->document_is_open());
  }
}

TEST_F(FormWindowTest, OpeningABrokenFileOrTheSameFormAgainChangesNothing) {
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  const fs::path broken = folder.path() / "broken.docx";
  { std::ofstream(broken) << "not a zip"; }
  QString message;
  on_next_modal<QMessageBox>([&](QMessageBox* box) {
    message = box->text();
    box->accept();
  });
  EXPECT_FALSE(window.open_form(QString::fromStdString(broken.string())));
  EXPECT_TRUE(message.contains(QStringLiteral("broken.docx")));
  EXPECT_EQ(window.session()->document()->full_name(), file);
  // Opening the form shown again keeps it as it is, unsaved changes included.
  window.session()->toggle_checkbox(u"ckbLDZ");
  EXPECT_TRUE(window.open_form(QString::fromStdString((folder.path() / "." / "form.docx").string())));
  EXPECT_TRUE(window.session()->document_is_open());
  EXPECT_TRUE(window.session()->document()->checkbox_value(u"ckbLDZ"));
}

}  // namespace

namespace {

// The final copy saves and closes the form and opens its copy; once that
// copy is closed too, nothing is open. The window then shows what is active,
// or the form again, never a closed document.
TEST_F(FormWindowTest, AfterABindingClosesTheFormTheWindowShowsWhatIsOpen) {
  const fs::path copy = folder.path() / "copy.docx";
  fs::copy_file(file, copy);
  struct Case {
    const char* what;
    bool open_copy;
    fs::path shown;
  } cases[] = {{"the form closed", false, file}, {"the form closed, its copy opened", true, copy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_test::RecordingObjects closing;
    closing.add_member(u"Check_data", 0);
    closing.add_member(u"ShowForm_ZYXL", 2, [&](auto&) {
      auto& app = document::Application::instance();
      app.active_document()->save();
      app.close(app.active_document());
      if (c.open_copy) app.open(copy);
      return automation::Variant();
    });
    host::FormWindow window(closing);
    ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
    window.activate(host::to_url({FormLink::Kind::control, QStringLiteral("lblXL_3019")}));
    ASSERT_TRUE(window.session()->document_is_open());
    EXPECT_EQ(window.session()->document()->full_name(), c.shown);
    EXPECT_EQ(document::Application::instance().active_document(), window.session()->document());
    EXPECT_TRUE(window.rendered().find_area(FormLink::Kind::control, QStringLiteral("lblXL_3019")));
    EXPECT_TRUE(window.windowTitle().startsWith(QString::fromStdString(c.shown.filename().string())));
    document::Application::instance().close_all();
  }
}

}  // namespace

namespace {

TEST_F(FormWindowTest, AFormWithoutBindingsIsShownAndSaysWhyItsAreasDoNothing) {
  const fs::path plain = folder.path() / "plain.docx";
  fixtures::DocxBuilder().paragraph({fixtures::label("lblXL_3019", "[录入修改]")}).write(plain);
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(plain.string())));
  EXPECT_TRUE(window.rendered().find_area(FormLink::Kind::control, QStringLiteral("lblXL_3019")));
  EXPECT_TRUE(window.statusBar()->currentMessage().contains(QStringLiteral("绑定")));
  EXPECT_TRUE(window.session()->actions().empty());
  window.activate(host::to_url({FormLink::Kind::control, QStringLiteral("lblXL_3019")}));
  EXPECT_TRUE(objects.calls.empty());
}

}  // namespace

// Every menu action has its own key on any desktop, whatever the platform
// theme calls standard (the read-only notice tells the user Ctrl+Shift+S).
TEST_F(FormWindowTest, EveryMenuActionHasItsOwnKey) {
  host::FormWindow window(objects);
  const std::pair<const char*, const char*> keys[] = {
      {"open", "Ctrl+O"},  {"save", "Ctrl+S"},   {"save_as", "Ctrl+Shift+S"}, {"action_preview", "Ctrl+F2"},
      {"print", "Ctrl+P"}, {"close", "Ctrl+W"},  {"quit", "Ctrl+Q"},          {"undo", "Ctrl+Z"},
      {"redo", "Ctrl+Y"}};
  for (auto [name, key] : keys) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->shortcuts().count(QKeySequence(QString::fromLatin1(key))), 1) << name;
  }
}

// The status bar tells what is true now: a note about the form shown
// before (its PDF) is gone once another form is opened, and once it is closed.
TEST_F(FormWindowTest, TheStatusBarForgetsTheFormShownBefore) {
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  const fs::path other = folder.path() / "other.docx";
  host_test::write_small_form(other);
  window.statusBar()->showMessage(QStringLiteral("已另存为PDF：/tmp/申请书.pdf"));
  ASSERT_TRUE(window.open_form(QString::fromStdString(other.string())));
  EXPECT_FALSE(window.statusBar()->currentMessage().contains(QStringLiteral("PDF")));
  window.statusBar()->showMessage(QStringLiteral("已另存为PDF：/tmp/申请书.pdf"));
  window.findChild<QAction*>(QStringLiteral("close"))->trigger();
  EXPECT_EQ(window.statusBar()->currentMessage(), QString());
}

// 新建申请书: the applicant picks the form by the name an applicant knows
// (面上资助 here) and the folder (the documents folder unless another); the
// new form is the edition's template there, opened, and a second one never
// overwrites the first.
TEST_F(FormWindowTest, ANewFormOfEitherKindGoesToTheFolderChosen) {
  host::FormWindow window(objects);
  QString proposed;
  QStringList offered;
  auto answer = [&](host::NewFormDialog* ask) {
    proposed = ask->findChild<QLineEdit*>(QStringLiteral("folder"))->text();
    offered.clear();
    for (QRadioButton* choice : ask->findChildren<QRadioButton*>()) offered << choice->text();
    ask->findChild<QRadioButton*>(QStringLiteral("Tavrin"))->click();
    ask->findChild<QLineEdit*>(QStringLiteral("folder"))->setText(QString::fromStdString(folder.path().string()));
    ask->accept();
  };
  for (const char* expected : {"面上资助申请书.docx", "面上资助申请书 (2).docx"}) {
    host_test::on_next_modal<host::NewFormDialog>(answer);
    window.findChild<QAction*>(QStringLiteral("new_form"))->trigger();
    const fs::path made = folder.path() / fs::u8path(expected);
    ASSERT_TRUE(fs::exists(made)) << expected;
    ASSERT_NE(window.session(), nullptr);
    EXPECT_EQ(window.session()->document()->full_name(), made);
  }
  EXPECT_EQ(offered, (QStringList{QStringLiteral("特别资助申请书"), QStringLiteral("面上资助申请书")}));
  EXPECT_EQ(proposed, host::documents_folder());
  EXPECT_FALSE(proposed.contains(QStringLiteral("/."))) << proposed.toStdString();
}
