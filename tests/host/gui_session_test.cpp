// The desktop program end to end: the special-edition template in the
// window, the real edition library and the Qt toolkit. A click on a funding
// row opens its dialog as a modal Qt dialog over the form; what the user
// types there lands in the document, and the view shows it at the dialog's
// way-point.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "host/app/form_window.h"
#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "platform/ui/toolkit.h"
#include "tests/fixtures/scratch_dir.h"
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

TEST(GuiSession, AClickOpensTheRowsDialogAndWhatIsTypedThereIsShownInTheForm) {
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
  automation::register_server(FD_KELVANE_LIBRARY);
  const fs::path form = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);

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
    user->start();
    // Should anything else come up (a message box), close it all rather
    // than wait for ever; the checks below then fail.
    QTimer::singleShot(15000, &window, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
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

}  // namespace
