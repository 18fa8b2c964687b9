// The form's file life without a window: the recovery offer, which copies
// it offers and what becomes of them, with a scripted person answering.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "host/app/form_file.h"
#include "host/bindings/template_mark.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/recording_objects.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;
using host::RecoveryCopy;

const QString offer_text = QStringLiteral("上次没有正常关闭");
const QString changed_note = QStringLiteral("文件在那之后又被修改过");

// Answers every question as told and notes it.
struct ScriptedWindow : host::FormFile::Window {
  bool yes = true;
  QStringList asked, warnings;

  void warn(const QString&, const QString& text) override { warnings << text; }
  bool ask_yes(const QString&, const QString& text) override {
    asked << text;
    return yes;
  }
  Unsaved ask_unsaved(const QString& text) override {
    asked << text;
    return Unsaved::discard;
  }
  QString name_to_save_as(const QString&) override { return {}; }
  void tell(const QString&, int) override {}
  void form_shown() override {}
  void form_closing() override {}
  void form_closed() override {}
  void file_named() override {}
  void changes_restored() override {}
  void saved() override {}
};

// A process id that no process has now: a child's, once it has ended.
pid_t ended_process() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

class FormFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    file = folder.path() / "form.docx";
    host_test::write_small_form(file);
  }
  void TearDown() override {
    document::Application::instance().close_all();
    std::error_code ec;
    fs::remove_all(RecoveryCopy::folder(), ec);
  }

  // The form with `text` typed into its free-text area, written to `copy`.
  void write_changed_copy(const fs::path& copy, const char16_t* text) {
    auto doc = document::Document::open(file);
    doc->set_bookmark_text(u"S_3072", text);
    fs::create_directories(copy.parent_path());
    doc->write_copy(copy);
    doc->close();
  }
  // What a session beside the lock of a process now gone left.
  fs::path left_by_ended_process() {
    const std::string own = RecoveryCopy(file, RecoveryCopy::Owner::beside_lock).file().string();
    const std::string pid = "-" + std::to_string(::getpid()) + ".docx";
    return own.substr(0, own.size() - pid.size()) + "-" + std::to_string(ended_process()) + ".docx";
  }
  static void set_age(const fs::path& f, const fs::path& reference, int seconds) {
    fs::last_write_time(f, fs::last_write_time(reference) + std::chrono::seconds(seconds));
  }
  text::Text typed() { return form->session()->document()->bookmark_text(u"S_3072"); }
  bool open() { return form->open(QString::fromStdString(file.string())); }

  fixtures::ScratchDir folder;
  fs::path file;
  host_test::RecordingObjects objects;
  ScriptedWindow person;
  std::optional<host::FormFile> form{std::in_place, objects, person};
};

// The note says the file changed after the copy was written (another
// program saved it after the kill), and only then.
TEST_F(FormFileTest, TheOfferNotesAFileChangedAfterTheCopy) {
  for (const bool touched : {false, true}) {
    SCOPED_TRACE(touched ? "touched after the kill" : "untouched");
    const fs::path copy = RecoveryCopy(file).file();
    write_changed_copy(copy, u"未保存的成果");
    if (touched) set_age(file, copy, 10);
    else set_age(copy, file, 10);
    person.yes = false;
    person.asked.clear();
    ASSERT_TRUE(open());
    ASSERT_EQ(person.asked.size(), 1);
    EXPECT_TRUE(person.asked[0].contains(offer_text));
    EXPECT_EQ(person.asked[0].count(changed_note), touched ? 1 : 0) << person.asked[0].toStdString();
    form->close();
  }
}

TEST_F(FormFileTest, TheNewestOfTheCopiesLeftBesideTheLockIsOffered) {
  const fs::path older = left_by_ended_process(), newer = left_by_ended_process();
  write_changed_copy(newer, u"后来的");
  write_changed_copy(older, u"先前的");
  set_age(newer, older, 60);
  ASSERT_TRUE(open());
  ASSERT_EQ(person.asked.size(), 1);
  EXPECT_EQ(typed(), u"后来的");
}

// Taken in, a copy that holds just what the file holds has nothing left to
// offer: it goes, and the next open asks nothing.
TEST_F(FormFileTest, ARestoredCopyEqualToTheFileIsNotOfferedAgain) {
  const fs::path left = left_by_ended_process();
  write_changed_copy(left, u"");
  ASSERT_TRUE(open());
  ASSERT_EQ(person.asked.size(), 1);
  EXPECT_TRUE(form->session()->document()->saved());
  EXPECT_FALSE(fs::exists(left));
  form->close();
  document::Application::instance().close_all();
  person.asked.clear();
  ASSERT_TRUE(open());
  EXPECT_TRUE(person.asked.isEmpty()) << person.asked.join(u'\n').toStdString();
}

// Only the user's own file, of this form, is offered: never another
// edition's form under this form's name, another user's file or a link.
TEST_F(FormFileTest, ACopyIsOfferedOnlyWhenItIsTheUsersOwnOfThisForm) {
  const fs::path copy = RecoveryCopy(file).file();
  const fs::path elsewhere = folder.path() / "elsewhere.docx";
  struct Case {
    const char* what;
    bool offered;
  } cases[] = {{"the user's own copy", true},
               {"a copy of another edition's form", false},
               {"another user's copy", false},
               {"a link to a copy", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    std::error_code ec;
    fs::remove(copy, ec);
    if (what == "a copy of another edition's form") {
      fixtures::DocxBuilder b;
      b.paragraph({fixtures::bookmark("S_3072", "综合版的表单")});
      b.custom_property(bindings::edition_property, "general");
      fs::create_directories(copy.parent_path());
      b.write(copy);
    } else if (what == "a link to a copy") {
      write_changed_copy(elsewhere, u"链接里的");
      fs::create_directories(copy.parent_path());
      fs::create_symlink(elsewhere, copy);
    } else {
      write_changed_copy(copy, u"未保存的成果");
      if (what == "another user's copy") {
        if (::geteuid() != 0) continue;  // only root gives a file away
        ASSERT_EQ(::chown(copy.c_str(), 4242, 4242), 0);
      }
    }
    set_age(copy, file, 10);
    person.asked.clear();
    person.yes = true;
    ASSERT_TRUE(open());
    EXPECT_EQ(person.asked.size(), c.offered ? 1 : 0);
    EXPECT_EQ(typed(), c.offered ? u"未保存的成果" : u"");
    form->session()->document()->close();  // unsaved: nothing is asked, nothing kept
    form->close();
  }
}

}  // namespace
