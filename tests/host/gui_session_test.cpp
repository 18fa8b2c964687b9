// The desktop program end to end: the special-edition template in the
// window, the real edition library and the Qt toolkit. A click on a funding
// row opens its dialog as a modal Qt dialog over the form; what the user
// types there lands in the document, and the view shows it at the dialog's
// way-point.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>

#include "host/app/form_window.h"
#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "platform/ui/toolkit.h"
#include "platform/office/child_process.h"
#include "tests/fixtures/filled_form.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/next_modal.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;

// What a user's hand does to the widgets, with the signals only a user's
// hand gives.
void pick(QWidget* dialog, const char* name, const char* item) {
  auto* combo = dialog->findChild<QComboBox*>(QString::fromUtf8(name));
  ASSERT_NE(combo, nullptr) << name;
  const int index = combo->findText(QString::fromUtf8(item));
  ASSERT_GE(index, 0) << item;
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

void type(QWidget* dialog, const char* name, const char* text) {
  auto* edit = dialog->findChild<QLineEdit*>(QString::fromUtf8(name));
  ASSERT_NE(edit, nullptr) << name;
  edit->setText(QString::fromUtf8(text));
  emit edit->textEdited(edit->text());
}

// The special-edition template in `folder`, with the edition library
// registered for the test's own user.
fs::path special_form(const fixtures::ScratchDir& folder) {
  automation::enter_apartment();
  ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
  automation::register_server(FD_KELVANE_LIBRARY);
  const fs::path form = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
  return form;
}

TEST(GuiSession, AClickOpensTheRowsDialogAndWhatIsTypedThereIsShownInTheForm) {
  fixtures::ScratchDir folder;
  const fs::path form = special_form(folder);

  {
    host::FormWindow window;
    ui::qt::QtToolkit toolkit(&window);
    ui::set_toolkit(&toolkit);
    window.show();
    ASSERT_TRUE(window.open_form(QString::fromStdString(form.string())));

    // The user, once the dialog is up: a month, an approving body, OK.
    bool seen = false;
    auto* user = new QTimer(&window);
    user->setInterval(20);
    QObject::connect(user, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || dialog->objectName() != QStringLiteral("JJZZ")) return;
      user->stop();
      seen = true;
      pick(dialog, "Combo1", "2003");
      pick(dialog, "Combo2", "09");
      type(dialog, "txtJJZZ_PZDW", "Zelkar基金会");
      dialog->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    });
    user->start();  // anything else that comes up is closed by the tests' watchdog, and fails the test
    window.activate(host::to_url({host::FormLink::Kind::control, QStringLiteral("lblJJZZQK_3124")}));
    ui::set_toolkit(nullptr);

    EXPECT_TRUE(seen);
    auto doc = window.session()->document();
    EXPECT_EQ(doc->control_caption(u"lblJJZZQK_3124"), u"2003-09");
    EXPECT_EQ(doc->protection_type(), 2);
    const QString shown = window.rendered().text->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("2003-09")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Zelkar基金会")));
    EXPECT_EQ(window.view()->textCursor().position(), window.rendered().bookmarks.at("WP_8").start);
  }
  // Qt, the print support and the edition library in one process, and still
  // no plain SQLite beside SQLCipher (they export the same symbols).
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) EXPECT_EQ(line.find("libsqlite3.so"), std::string::npos) << line;
  document::Application::instance().close_all();
  automation::free_unused_libraries();
}

// The form's two actions from the window: "检查" passes a filled form
// without a word; "生成打印稿" opens the final copy dialog, makes the copy
// and its PDF (said in the status bar), asks to print, and then the window
// shows the finished copy, to read and print.
TEST(GuiSession, CheckThenFinalCopyFromTheWindowEndsOnTheCopy) {
  fixtures::ScratchDir folder;
  const fs::path form = special_form(folder);
  fixtures::fill_form(*document::Document::open(form),
                      text::from_utf8(fixtures::sample_setting(FD_SPECIAL_SETTINGS, "protection_password")));
  const std::string name = "Kelvane(" + text::to_utf8(fixtures::filled_caption(u"lblUserName")) + "-书签S_1002)";
  const fs::path copy = folder.path() / (name + ".docx");

  {
    host::FormWindow window;
    ui::qt::QtToolkit toolkit(&window);
    ui::set_toolkit(&toolkit);
    window.show();
    ASSERT_TRUE(window.open_form(QString::fromStdString(form.string())));

    bool boxes = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes = true;
        box->reject();
      }
    });
    watch.start();
    window.findChild<QAction*>(QStringLiteral("action_check"))->trigger();
    watch.stop();
    EXPECT_FALSE(boxes);  // complete: nothing to say
    EXPECT_EQ(window.session()->document()->full_name(), form);

    QString question;
    host_test::on_next_modal<QDialog>([&](QDialog* wjbf) {
      EXPECT_EQ(wjbf->objectName(), QStringLiteral("WJBF"));
      host_test::on_next_modal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        for (QAbstractButton* b : box->buttons())
          if (b->text() == QStringLiteral("否")) b->click();
      });
      wjbf->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    window.findChild<QAction*>(QStringLiteral("action_finalcopy"))->trigger();
    ui::set_toolkit(nullptr);

    EXPECT_EQ(question, QString::fromStdString("处理完成，请将生成的文件（" + name + "）打印！现在打印吗？"));
    ASSERT_TRUE(window.session());
    EXPECT_TRUE(window.session()->viewing_only());
    EXPECT_EQ(window.session()->document()->full_name(), copy);
    EXPECT_EQ(window.session()->document()->protection_type(), document::allow_only_comments);
    EXPECT_TRUE(window.session()->actions().empty());
    EXPECT_TRUE(window.notices()->text().contains(QStringLiteral("打印稿")));
    EXPECT_TRUE(window.rendered().text->toPlainText().contains(QString::fromStdU16String(fixtures::filled_caption(u"lblName"))));
    if (!office::find_program("soffice").empty()) {
      EXPECT_EQ(window.statusBar()->currentMessage(),
                QString::fromStdString("已另存为PDF：" + (folder.path() / (name + ".pdf")).string()));
    }
  }
  document::Application::instance().close_all();
  automation::free_unused_libraries();
}

}  // namespace
