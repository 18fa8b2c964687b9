// Draws the window over the special-edition form as the applicant sees it
// in three moments, into a PNG:
//   window_screenshots recovery OUTPUT.png    the offer of unsaved changes after a crash
//   window_screenshots read-only OUTPUT.png   a read-only form with its notice
//   window_screenshots overview OUTPUT.png    a half-filled form beside its
//       完成情况 panel, the first missing area chosen there and shown
//   window_screenshots final-copy FORM OUTPUT.png
//       the finished final copy of FORM (a filled form), shown read-only
//       after "生成打印稿" (the edition library registered for the user)
// The form is a scratch copy of the built template (or of FORM); settings
// and recovery copies go to a scratch folder too. A message box is drawn over the window
// where it stands, so the picture needs no window system (offscreen works;
// docs/make-screenshots.sh runs it under Xvfb).

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "host/app/form_window.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "platform/ui/toolkit.h"
#include "tests/host/next_modal.h"

namespace fs = std::filesystem;

namespace {

// The window with the modal box in front of it, as one picture.
QPixmap window_with_box(QWidget& window, QWidget& box) {
  QPixmap picture = window.grab();
  QPainter painter(&picture);
  const QPoint at = box.frameGeometry().topLeft() - window.frameGeometry().topLeft();
  const QPixmap drawn = box.grab();
  painter.drawPixmap(at, drawn);
  // No window system draws its frame: a thin one shows where it ends.
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.drawRect(QRect(at, drawn.size()).adjusted(0, 0, -1, -1));
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  const bool final_copy = argc == 4 && std::strcmp(argv[1], "final-copy") == 0;
  const bool overview = argc == 3 && std::strcmp(argv[1], "overview") == 0;
  if (!final_copy && !overview &&
      (argc != 3 || (std::strcmp(argv[1], "recovery") != 0 && std::strcmp(argv[1], "read-only") != 0))) {
    std::cerr << "usage: window_screenshots recovery|read-only|overview OUTPUT.png | final-copy FORM OUTPUT.png\n";
    return 2;
  }
  const bool recovery = std::strcmp(argv[1], "recovery") == 0;
  const fs::path folder = fs::temp_directory_path() / ("fd-window-shot-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  const fs::path form = folder / "Kelvane.docx";
  fs::copy_file(final_copy ? fs::path(argv[2]) : fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);

  QApplication app(argc, argv);
  automation::enter_apartment();
  const QString output = QString::fromLocal8Bit(argv[argc - 1]);
  int status = 1;
  if (final_copy) {
    // The applicant's last click: the final copy dialog, its proposed
    // folder and name confirmed, no printing; then the window shows the copy.
    host::FormWindow window;
    ui::qt::QtToolkit toolkit(&window);
    ui::set_toolkit(&toolkit);
    window.resize(980, 760);
    window.show();
    window.open_form(QString::fromStdString(form.string()));
    host_test::on_next_modal<QDialog>([](QDialog* wjbf) {
      host_test::on_next_modal<QMessageBox>([](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
          if (b->text() == QStringLiteral("否")) b->click();
      });
      wjbf->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    window.findChild<QAction*>(QStringLiteral("action_finalcopy"))->trigger();
    ui::set_toolkit(nullptr);
    if (window.session() && window.session()->viewing_only()) {
      QTimer::singleShot(300, [&] {
        status = window.grab().save(output) ? 0 : 1;
        app.quit();
      });
      app.exec();
    }
  } else if (overview) {
    // The first three areas filled in, three still to do.
    {
      auto doc = document::Document::open(form);
      doc->set_control_caption(u"lab_3001_1", u"计算机科学与技术");
      doc->set_control_caption(u"Label_3001", u"0812");
      doc->set_control_caption(u"lblUserName", u"张三");
      doc->set_control_caption(u"lblName", u"张三");
      doc->save();
    }
    host::FormWindow window;
    window.resize(1180, 860);
    window.show();
    window.open_form(QString::fromStdString(form.string()));
    QListWidget* list = window.overview()->list();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().contains(QStringLiteral("未填写"))) {
        list->setCurrentRow(i);
        emit list->itemClicked(list->item(i));
        break;
      }
    list->setFocus();
    QTimer::singleShot(300, [&] {
      status = window.grab().save(output) ? 0 : 1;
      app.quit();
    });
    app.exec();
  } else if (recovery) {
    // A session that ends without a save or a close, as a crash ends it.
    {
      host::FormWindow crashed;
      crashed.open_form(QString::fromStdString(form.string()));
      crashed.session()->set_free_text(u"S_1015", u"在站期间参与两项基金项目。");
      crashed.update_recovery_copy();
      document::Application::instance().close_all();
    }
    host::FormWindow window;
    window.resize(980, 760);
    window.show();
    QTimer::singleShot(300, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        status = window_with_box(window, *box).save(output) ? 0 : 1;
        box->button(QMessageBox::No)->click();
      }
    });
    window.open_form(QString::fromStdString(form.string()));
  } else {
    fs::permissions(form, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    host::FormWindow window;
    window.resize(980, 760);
    window.show();
    window.open_form(QString::fromStdString(form.string()));
    QTimer::singleShot(300, [&] {
      status = window.grab().save(output) ? 0 : 1;
      app.quit();
    });
    app.exec();
  }
  document::Application::instance().close_all();
  fs::permissions(form, fs::perms::owner_all);
  fs::remove_all(folder);
  if (status != 0) std::cerr << "could not write " << argv[argc - 1] << "\n";
  return status;
}
