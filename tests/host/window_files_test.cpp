// The window and the form's file: the title's [*] says whether the form in
// memory differs from the file (not how many events there were), undo and
// redo put the form's parts back byte for byte, Save As moves the form to
// a new name, the recent files follow, and the recovery copy is written
// after a change and offered after a crash (the program killed with
// SIGKILL).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include "host/app/form_window.h"
#include "host/app/recovery_copy.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "platform/document/lock_file.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/chosen_files.h"
#include "tests/host/next_modal.h"
#include "tests/host/recording_objects.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;
using fixtures::read_file;
using host::FormLink;

// Answers the next message box that comes up with `button`, noting its text.
void answer_next_box(QMessageBox::StandardButton button, QString* text = nullptr) {
  host_test::on_next_modal<QMessageBox>([button, text](QMessageBox* box) {
    if (text) *text = box->text();
    box->button(button)->click();
  });
}

// While it lives, every message box that comes up is noted and answered OK
// (one that should not come up would otherwise wait for ever).
struct BoxWatch {
  QStringList seen;
  QTimer timer;
  BoxWatch() {
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen << box->text();
        box->accept();
      }
    });
    timer.start();
  }
};

const QUrl row = host::to_url({FormLink::Kind::control, QStringLiteral("lblXL_3019")});
const QUrl tick_box = host::to_url({FormLink::Kind::checkbox, QStringLiteral("ckbLDZ")});

// A protected form and a study-history dialog that keeps the libraries'
// order: unprotect on load; on OK write, save, jump, protect; on Esc only
// protect again.
class WindowFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    file = folder.path() / "form.docx";
    host_test::write_small_form(file, {}, document::allow_only_form_fields);
    objects.add_member(u"Check_data", 0);
    objects.add_member(u"ShowForm_ZYXL", 2, [this](std::vector<automation::Variant>& args) {
      auto doc = document::Application::instance().active_document();
      doc->unprotect(u"secret");
      if (dialog_ok) {
        args[1].to_object()->set_default_text(u"2001-09 至 2004-07");
        doc->set_bookmark_text(u"S_3020", u"北京大学");
        doc->save();
        document::Application::instance().selection().go_to_bookmark(u"WP_5");
      }
      doc->protect(document::allow_only_form_fields, true, u"secret");
      return automation::Variant();
    });
  }
  void TearDown() override { document::Application::instance().close_all(); }

  bool open(host::FormWindow& window) { return window.open_form(QString::fromStdString(file.string())); }

  fixtures::ScratchDir folder;
  fs::path file;
  host_test::RecordingObjects objects;
  bool dialog_ok = true;
};

TEST_F(WindowFiles, TheTitleMarksWhatDiffersFromTheFile) {
  struct Case {
    const char* what;
    bool dialog_ok;
    bool tick;
    bool file_read_only;  // made so after opening: the dialog's save fails
    bool modified;
    bool file_changed;
  } cases[] = {
      {"a dialog closed with Esc", false, false, false, false, false},
      {"a dialog's OK (saved, then protected)", true, false, false, false, true},
      {"a tick", false, true, false, true, false},
      {"a dialog whose save fails", true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_test::write_small_form(file, {}, document::allow_only_form_fields);
    const std::string before = read_file(file);
    dialog_ok = c.dialog_ok;
    host::FormWindow window(objects);
    ASSERT_TRUE(open(window));
    if (c.file_read_only) fs::permissions(file, fs::perms::owner_read);
    QString warning;
    if (c.file_read_only) answer_next_box(QMessageBox::Ok, &warning);
    window.activate(c.tick ? tick_box : row);
    EXPECT_EQ(window.isWindowModified(), c.modified);
    EXPECT_EQ(read_file(file) != before, c.file_changed);
    EXPECT_EQ(document::Document::open(file)->protection_type(), document::allow_only_form_fields);
    if (c.file_read_only) {
      EXPECT_TRUE(warning.contains(QStringLiteral("form.docx"))) << warning.toStdString();
      EXPECT_TRUE(window.notices()->text().contains(QStringLiteral("保存失败"))) << window.notices()->text().toStdString();
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      window.activate(row);  // the dialog saves again, and now it works
      EXPECT_FALSE(window.isWindowModified());
      EXPECT_TRUE(window.notices()->text().isEmpty());
    }
    document::Application::instance().close_all();
  }
}

TEST_F(WindowFiles, UndoAndRedoPutThePartsBackByteForByte) {
  host::FormWindow window(objects);
  ASSERT_TRUE(open(window));
  auto doc = window.session()->document();
  const document::PartsVersion opened = doc->parts();
  auto* undo = window.findChild<QAction*>(QStringLiteral("undo"));
  auto* redo = window.findChild<QAction*>(QStringLiteral("redo"));
  ASSERT_TRUE(undo && redo);
  EXPECT_FALSE(undo->isEnabled());

  window.activate(row);  // a dialog's commit
  const document::PartsVersion committed = doc->parts();
  window.activate(tick_box);
  const document::PartsVersion ticked = doc->parts();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));

  undo->trigger();
  EXPECT_TRUE(doc->parts() == committed);
  EXPECT_FALSE(window.isWindowModified());  // back to what the dialog saved
  undo->trigger();
  EXPECT_TRUE(doc->parts() == opened);
  EXPECT_EQ(*doc->parts().parts.at("word/document.xml"), *opened.parts.at("word/document.xml"));
  EXPECT_EQ(doc->control_caption(u"lblXL_3019"), u"[录入修改]");
  EXPECT_TRUE(window.rendered().text->toPlainText().contains(QStringLiteral("[录入修改]")));
  EXPECT_TRUE(window.isWindowModified());  // the file holds the commit
  EXPECT_FALSE(undo->isEnabled());

  redo->trigger();
  redo->trigger();
  EXPECT_TRUE(doc->parts() == ticked);
  EXPECT_TRUE(doc->checkbox_value(u"ckbLDZ"));
  EXPECT_FALSE(redo->isEnabled());
  // A new change after an undo drops what could be redone.
  undo->trigger();
  window.session()->set_free_text(u"S_3072", u"研究成果");
  window.activate(tick_box);
  EXPECT_FALSE(redo->isEnabled());
  // Undone, the new change goes back to where it was made, never to the
  // version it replaced.
  undo->trigger();
  EXPECT_TRUE(doc->parts() == committed);
}

TEST_F(WindowFiles, SaveAsMovesTheFormToItsNewNameAndTheRecentFilesFollow) {
  host::FormWindow window(objects);
  ASSERT_TRUE(open(window));
  const std::string before = read_file(file);
  window.activate(tick_box);
  const fs::path other = folder.path() / "另存.docx";
  ASSERT_TRUE(window.save_as(QString::fromStdString(other.string())));
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("另存.docx")));
  EXPECT_EQ(read_file(file), before);
  EXPECT_TRUE(document::Document::open(other)->checkbox_value(u"ckbLDZ"));
  EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("save_as"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));

  // Eight forms are kept, newest first.
  for (int i = 0; i < 9; ++i) {
    const fs::path more = folder.path() / ("f" + std::to_string(i) + ".docx");
    host_test::write_small_form(more);
    ASSERT_TRUE(window.open_form(QString::fromStdString(more.string())));
  }
  QStringList shown;
  for (QAction* a : window.findChild<QMenu*>(QStringLiteral("recent_menu"))->actions()) shown << a->data().toString();
  ASSERT_EQ(shown.size(), 8);
  EXPECT_EQ(shown.front(), QString::fromStdString((folder.path() / "f8.docx").string()));
  EXPECT_EQ(shown.back(), QString::fromStdString((folder.path() / "f1.docx").string()));
}

// A name as long as a file's may be is cut in its middle in the menu, which
// stays narrow; its start and its end are shown, the whole path in its tip.
TEST_F(WindowFiles, TheRecentFilesMenuCutsALongNameInItsMiddle) {
  const std::string long_name = "start-" + std::string(150, 'x') + "-end.docx";  // room for the corpus's prefix
  const fs::path long_file = folder.path() / long_name;
  host_test::write_small_form(long_file);
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(long_file.string())));
  auto* menu = window.findChild<QMenu*>(QStringLiteral("recent_menu"));
  QAction* newest = menu->actions().front();
  const QString shown = newest->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("&1 start-"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("-end.docx"))) << shown.toStdString();
  EXPECT_EQ(shown.count(QChar(0x2026)), 1) << shown.toStdString();
  EXPECT_LE(menu->fontMetrics().horizontalAdvance(shown), menu->fontMetrics().averageCharWidth() * 50);
  EXPECT_EQ(newest->toolTip(), QString::fromStdString(long_file.string()));
}

TEST_F(WindowFiles, TheRecoveryCopyFollowsTheUnsavedChangesAndGoesWithASaveOrClose) {
  host::FormWindow window(objects);
  ASSERT_TRUE(open(window));
  const host::RecoveryCopy copy(file);
  window.activate(tick_box);
  window.update_recovery_copy();  // what the timer does a moment after the change
  ASSERT_TRUE(copy.exists());
  EXPECT_TRUE(fs::path(copy.file()).string().starts_with(qgetenv("XDG_STATE_HOME").toStdString()));
  EXPECT_EQ(fs::status(copy.folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(document::Document::open(copy.file())->checkbox_value(u"ckbLDZ"));
  window.activate(tick_box);  // ticked off again: nothing unsaved
  window.update_recovery_copy();
  EXPECT_FALSE(copy.exists());

  window.activate(tick_box);
  window.update_recovery_copy();
  ASSERT_TRUE(copy.exists());
  answer_next_box(QMessageBox::Discard);
  window.close();
  EXPECT_FALSE(copy.exists());
}

// A read-only form opens with a notice that says so and fills as any other;
// a dialog's save keeps the change in memory (the dialog still ends with
// the form protected), and saving offers Save As.
TEST_F(WindowFiles, AReadOnlyFormFillsAndIsSavedUnderAnotherName) {
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  const std::string before = read_file(file);
  host::FormWindow window(objects);
  ASSERT_TRUE(open(window));
  EXPECT_TRUE(window.notices()->text().contains(QStringLiteral("只读"))) << window.notices()->text().toStdString();
  EXPECT_TRUE(window.notices()->text().contains(QStringLiteral("form.docx")));
  auto doc = window.session()->document();
  {
    BoxWatch boxes;
    window.activate(row);
    window.activate(tick_box);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join(QLatin1Char('\n')).toStdString();
  }
  EXPECT_EQ(doc->control_caption(u"lblXL_3019"), u"2001-09 至 2004-07");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_TRUE(doc->checkbox_value(u"ckbLDZ"));
  EXPECT_TRUE(window.isWindowModified());
  EXPECT_EQ(read_file(file), before);

  const fs::path mine = folder.path() / "mine";  // the window adds .docx
  QString question;
  answer_next_box(QMessageBox::Yes, &question);
  {
    host_test::ChosenFiles chooser({QString::fromStdString(mine.string())});
    window.findChild<QAction*>(QStringLiteral("save"))->trigger();
    ASSERT_EQ(chooser.asked().size(), 1u);
    EXPECT_EQ(chooser.asked().front().title, QStringLiteral("另存为"));
    EXPECT_EQ(chooser.asked().front().start, QString::fromStdString(file.string()));
  }
  EXPECT_TRUE(question.contains(QStringLiteral("另存为"))) << question.toStdString();
  EXPECT_EQ(doc->full_name(), folder.path() / "mine.docx");
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_TRUE(window.notices()->text().isEmpty());
  auto saved = document::Document::open(folder.path() / "mine.docx");
  EXPECT_EQ(saved->control_caption(u"lblXL_3019"), u"2001-09 至 2004-07");
  EXPECT_EQ(saved->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(read_file(file), before);
}

// Starts the window program that changes `form` and runs until killed;
// true once its change is in its recovery copy.
bool start_changing_child(QProcess& child, const fs::path& form) {
  child.setProgram(QStringLiteral(FD_RECOVERY_CHILD));
  child.setArguments({QString::fromStdString(form.string())});
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start();
  return child.waitForReadyRead(30000) && child.readLine().trimmed() == "changed";
}

// The program is killed after a change; opening the form again offers
// what was unsaved, and takes it back in (or drops it when declined).
TEST_F(WindowFiles, AfterTheProgramIsKilledTheChangeIsOfferedAndRestored) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "restored" : "declined");
    host_test::write_small_form(file, {}, document::allow_only_form_fields);
    const std::string before = read_file(file);
    QProcess child;
    ASSERT_TRUE(start_changing_child(child, file));
    child.kill();  // SIGKILL: nothing of the program runs after this
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(read_file(file), before);

    QString offer;
    answer_next_box(accept ? QMessageBox::Yes : QMessageBox::No, &offer);
    host::FormWindow window(objects);
    ASSERT_TRUE(open(window));
    EXPECT_TRUE(offer.contains(QStringLiteral("上次没有正常关闭"))) << offer.toStdString();
    auto doc = window.session()->document();
    EXPECT_EQ(doc->checkbox_value(u"ckbLDZ"), accept);
    EXPECT_EQ(doc->bookmark_text(u"S_3072"), accept ? u"在站期间的研究成果" : u"");
    EXPECT_EQ(window.isWindowModified(), accept);
    EXPECT_EQ(host::RecoveryCopy(file).exists(), accept);  // declined: dropped
    if (accept) {
      window.findChild<QAction*>(QStringLiteral("undo"))->trigger();  // the restore is a change like any
      EXPECT_FALSE(doc->checkbox_value(u"ckbLDZ"));
      window.findChild<QAction*>(QStringLiteral("redo"))->trigger();
      ASSERT_TRUE(doc->checkbox_value(u"ckbLDZ"));
      doc->save();
      window.update_recovery_copy();
      EXPECT_FALSE(host::RecoveryCopy(file).exists());
      EXPECT_TRUE(document::Document::open(file)->checkbox_value(u"ckbLDZ"));
    }
    document::Application::instance().close_all();
  }
}

// SIGTERM, SIGINT and SIGHUP end the program as a close does, without
// asking: the lock goes (LibreOffice can edit the form again), the unsaved
// change stays in the recovery copy and is offered on the next open.
TEST_F(WindowFiles, TheEndSignalsCloseTheFormAndKeepItsUnsavedChanges) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    host_test::write_small_form(file, {}, document::allow_only_form_fields);
    const std::string before = read_file(file);
    QProcess child;
    ASSERT_TRUE(start_changing_child(child, file));
    ASSERT_TRUE(fs::exists(document::lock_file_for(file)));
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), signal), 0);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(fs::exists(document::lock_file_for(file)));
    EXPECT_EQ(read_file(file), before);

    QString offer;
    answer_next_box(QMessageBox::Yes, &offer);
    host::FormWindow window(objects);
    ASSERT_TRUE(open(window));
    EXPECT_TRUE(offer.contains(QStringLiteral("上次没有正常关闭"))) << offer.toStdString();
    EXPECT_EQ(window.session()->document()->bookmark_text(u"S_3072"), u"在站期间的研究成果");
    answer_next_box(QMessageBox::Discard);
    window.close();
    EXPECT_FALSE(host::RecoveryCopy(file).exists());
  }
}

// While another program holds the form's lock, a window on the form is a
// session beside it: the recovery copy of the lock's holder is neither
// offered, overwritten nor removed, and the window keeps one of its own,
// offered once its program is gone (not while it runs).
TEST_F(WindowFiles, ASessionBesideAnotherProgramsLockKeepsARecoveryCopyOfItsOwn) {
  // The holder's unsaved tick, in the form's own copy.
  const host::RecoveryCopy holders(file);
  {
    auto doc = document::Document::open(file);
    doc->set_checkbox_value(u"ckbLDZ", true);
    holders.write(*doc);
  }
  const std::string holders_bytes = read_file(holders.file());
  const fs::path lock = document::lock_file_for(file);
  { std::ofstream(lock) << "Ada Lovelace,ada,elsewhere,01.02.2025 03:04,file:///home/ada/.config/libreoffice/4;"; }

  QProcess child;
  ASSERT_TRUE(start_changing_child(child, file));
  {
    host::FormWindow window(objects);
    {
      BoxWatch boxes;  // its copy is not offered while it runs, nor the holder's
      ASSERT_TRUE(open(window));
      EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_TRUE(window.session()->document()->read_only());
    window.activate(row);
    window.update_recovery_copy();
    EXPECT_TRUE(host::RecoveryCopy(file, host::RecoveryCopy::Owner::beside_lock).exists());
    answer_next_box(QMessageBox::Discard);
    window.close();
    EXPECT_FALSE(host::RecoveryCopy(file, host::RecoveryCopy::Owner::beside_lock).exists());
  }
  child.kill();
  ASSERT_TRUE(child.waitForFinished(10000));

  {
    QString offer;
    answer_next_box(QMessageBox::Yes, &offer);
    host::FormWindow window(objects);
    ASSERT_TRUE(open(window));
    EXPECT_TRUE(offer.contains(QStringLiteral("上次没有正常关闭"))) << offer.toStdString();
    auto doc = window.session()->document();
    EXPECT_EQ(doc->bookmark_text(u"S_3072"), u"在站期间的研究成果");
    // Taken in: the killed program's copy is this window's own now.
    EXPECT_TRUE(host::RecoveryCopy::left_beside_lock(file).empty());
    EXPECT_TRUE(host::RecoveryCopy(file, host::RecoveryCopy::Owner::beside_lock).exists());
    answer_next_box(QMessageBox::Discard);
    window.close();
  }
  EXPECT_TRUE(host::RecoveryCopy::left_beside_lock(file).empty());
  EXPECT_EQ(read_file(holders.file()), holders_bytes);

  // The lock's holder gone, its copy is the one offered.
  fs::remove(lock);
  QString offer;
  answer_next_box(QMessageBox::Yes, &offer);
  host::FormWindow window(objects);
  ASSERT_TRUE(open(window));
  EXPECT_TRUE(offer.contains(QStringLiteral("上次没有正常关闭"))) << offer.toStdString();
  EXPECT_TRUE(window.session()->document()->checkbox_value(u"ckbLDZ"));
}

}  // namespace
