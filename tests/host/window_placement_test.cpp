// The main window on a screen smaller than it would like: it fits the free
// area of the screen, title bar and status bar included, and opens next
// time where the user left it. ctest runs this once more at
// QT_SCALE_FACTOR=2, where the offscreen screen is half as large.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include "host/app/form_window.h"
#include "tests/host/recording_objects.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/small_form.h"

namespace {

QRect free_area(const QWidget& w) { return w.screen()->availableGeometry(); }

}  // namespace

TEST(WindowPlacement, TheWindowFitsTheScreenItOpensOnWithItsStatusBar) {
  QSettings().clear();
  fixtures::ScratchDir folder;
  host_test::write_small_form(folder.path() / "form.docx");
  host_test::RecordingObjects objects;
  host::FormWindow window(objects);
  window.show();
  ASSERT_TRUE(window.open_form(QString::fromStdString((folder.path() / "form.docx").string())));
  QApplication::processEvents();
  const QRect area = free_area(window);
  EXPECT_TRUE(area.contains(window.frameGeometry())) << area.width() << "x" << area.height() << " holds "
                                                     << window.frameGeometry().width() << "x"
                                                     << window.frameGeometry().height();
  QStatusBar* status = window.findChild<QStatusBar*>();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(area.contains(QRect(status->mapToGlobal(QPoint()), status->size())));
}

TEST(WindowPlacement, TheWindowOpensWhereItWasLeft) {
  QSettings().clear();
  host_test::RecordingObjects objects;
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  const QRect left_at(area.topLeft() + QPoint(20, 10), QSize(area.width() / 2, area.height() / 2));
  {
    host::FormWindow window(objects);
    window.show();
    window.setGeometry(left_at);
    QApplication::processEvents();
    window.close();
  }
  host::FormWindow again(objects);
  again.show();
  QApplication::processEvents();
  EXPECT_EQ(again.geometry().size(), left_at.size());
  EXPECT_TRUE(area.contains(again.frameGeometry()));
}

// Six starts of the program, one after the other: the window stands where
// the user left it, to the pixel. Under a window manager that draws a frame
// (ctest runs this under Xvfb and openbox too) nothing may creep, also after
// a start that ended before the window manager had framed the window.
TEST(WindowPlacement, SixStartsLeaveTheWindowExactlyWhereItWas) {
  QSettings().clear();
  auto start = [](const QStringList& place) {
    QProcess child;
    child.setProgram(QStringLiteral(FD_WINDOW_START_CHILD));
    child.setArguments(place);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    if (!child.waitForFinished(30000)) child.kill();
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
  };
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  const QRect wanted(area.topLeft() + QPoint(area.width() / 7, area.height() / 9), area.size() / 2);
  const QString left_at = start({QString::number(wanted.x()), QString::number(wanted.y()),
                                 QString::number(wanted.width()), QString::number(wanted.height())});
  ASSERT_FALSE(left_at.isEmpty());
  for (int restart = 1; restart < 6; ++restart) {
    if (restart == 3) start({QStringLiteral("quick")});
    EXPECT_EQ(start({}), left_at) << "restart " << restart;
  }
}
