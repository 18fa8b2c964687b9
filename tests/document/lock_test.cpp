// The edit lock beside an open document, and what opening read-only means.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/document/doc_test_support.h"
#include "tests/fixtures/file_size_limit.h"

using namespace fixtures;
using document::Document;
using document::LockHolder;
using document::ReadOnlyReason;
using doctest::error_of;
using text::Text;

namespace {

void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::optional<LockHolder> lock_of(const std::filesystem::path& doc) {
  return document::parse_lock_entry(fixtures::read_file(document::lock_file_for(doc)));
}

// Another process holding the document open, until it is killed.
class OtherProcess {
 public:
  explicit OtherProcess(const std::filesystem::path& doc) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      auto held = Document::open(doc);
      const char ok = held->read_only() ? 'r' : 'w';
      (void)::write(ready[1], &ok, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char got = 0;
    (void)::read(ready[0], &got, 1);
    ::close(ready[0]);
    editing_ = got == 'w';
  }
  ~OtherProcess() { kill(); }
  bool editing() const { return editing_; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool editing_ = false;
};

DocxBuilder small_form() {
  DocxBuilder b;
  b.paragraph({run("x"), bookmark("S_1", "old")});
  return b;
}

TEST(LockFile, EntriesReadAsLibreOfficeWritesThemAndBack) {
  // As LibreOffice 7.4 wrote one here: no author name, its profile last.
  const auto lo = document::parse_lock_entry(",root,vm,21.12.2026 11:41,file:///tmp/lo/profile;");
  ASSERT_TRUE(lo);
  EXPECT_EQ(lo->name, u"");
  EXPECT_EQ(lo->who(), u"root");
  EXPECT_EQ(lo->host, u"vm");
  EXPECT_EQ(lo->since, u"21.12.2026 11:41");
  EXPECT_EQ(lo->url, "file:///tmp/lo/profile");

  const LockHolder odd{u"Smith, J; \\ 张", u"js", u"h", u"01.02.2025 03:04", "file:///x,y"};
  const std::string entry = document::format_lock_entry(odd);
  EXPECT_EQ(entry, "Smith\\, J\\; \\\\ 张,js,h,01.02.2025 03:04,file:///x\\,y;");
  const auto back = document::parse_lock_entry(entry);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, odd.name);
  EXPECT_EQ(back->url, odd.url);
  // An account without a full name, as LibreOffice writes it.
  EXPECT_EQ(document::format_lock_entry({u"", u"ada", u"vm", u"21.12.2026 11:41", "file:///p"}),
            ",ada,vm,21.12.2026 11:41,file:///p;");

  for (const char* bad : {"", "a,b,c,d;", "a,b,c,d,e", "a,b,c,d,e,f;"})
    EXPECT_FALSE(document::parse_lock_entry(bad)) << bad;
}

TEST(Lock, AnOpenDocumentIsLockedByThisProcessUntilItsLastHolderLetsGo) {
  ScratchDir dir;
  auto doc = doctest::open_fixture(dir, small_form());
  const auto lock = document::lock_file_for(doc->full_name());
  EXPECT_EQ(lock.filename(), ".~lock.form.docx#");
  EXPECT_FALSE(doc->read_only());
  const auto holder = lock_of(doc->full_name());
  ASSERT_TRUE(holder) << fixtures::read_file(lock);
  const LockHolder me = document::this_process_as_holder();
  EXPECT_EQ(holder->user, me.user);
  EXPECT_EQ(holder->host, me.host);
  EXPECT_TRUE(holder->url.ends_with("/formdesk")) << holder->url;
  EXPECT_EQ(holder->since.size(), 16u);

  // A second document of this process on the same file shares the lock.
  auto again = Document::open(doc->full_name());
  EXPECT_FALSE(again->read_only());
  doc->close();
  EXPECT_TRUE(std::filesystem::exists(lock));
  again.reset();
  EXPECT_FALSE(std::filesystem::exists(lock));
  doc.reset();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Lock, ADocumentAnotherProcessHasOpenOpensReadOnlyNamingItsHolderAndTheLockIsTakenOverOnceItIsGone) {
  ScratchDir dir;
  small_form().write(dir / "form.docx");
  OtherProcess other(dir / "form.docx");
  ASSERT_TRUE(other.editing());
  const std::string lock_before = fixtures::read_file(document::lock_file_for(dir / "form.docx"));

  auto doc = Document::open(dir / "form.docx");
  ASSERT_TRUE(doc->read_only());
  const ReadOnlyReason& why = *doc->read_only();
  EXPECT_EQ(why.kind, ReadOnlyReason::Kind::locked);
  ASSERT_TRUE(why.holder);
  const LockHolder me = document::this_process_as_holder();
  EXPECT_EQ(why.holder->user, me.user);
  for (const Text& shown : {me.who(), me.host, why.holder->since})
    EXPECT_NE(why.message.find(shown), Text::npos) << text::to_utf8(why.message);
  // It still fills in memory; only saving is refused, and the file stays.
  const std::string file_before = fixtures::read_file(dir / "form.docx");
  doc->set_bookmark_text(u"S_1", u"typed");
  const auto e = error_of([&] { doc->save(); });
  EXPECT_EQ(e.number(), automation::error::file_error);
  EXPECT_NE(e.description().find(me.who()), Text::npos) << e.what();
  EXPECT_TRUE(fixtures::read_file(dir / "form.docx") == file_before);
  doc.reset();
  EXPECT_EQ(fixtures::read_file(document::lock_file_for(dir / "form.docx")), lock_before);

  // Killed: its lock stays behind, and the next opener takes it over.
  other.kill();
  EXPECT_TRUE(std::filesystem::exists(document::lock_file_for(dir / "form.docx")));
  auto after = Document::open(dir / "form.docx");
  EXPECT_FALSE(after->read_only());
  after->set_bookmark_text(u"S_1", u"saved");
  after->save();
  EXPECT_EQ(Document::open(dir / "form.docx")->bookmark_text(u"S_1"), u"saved");
}

TEST(Lock, LocksOfOtherProgramsAndOtherHostsAreNeverTakenOver) {
  ScratchDir dir;
  small_form().write(dir / "form.docx");
  const auto lock = document::lock_file_for(dir / "form.docx");
  const LockHolder me = document::this_process_as_holder();
  struct Case {
    std::string entry;
    const char16_t* named;  // what the message names; empty when unreadable
  };
  const Case cases[] = {
      {"Ada Lovelace,ada," + text::to_utf8(me.host) + ",01.02.2025 03:04,file:///home/ada/.config/libreoffice/4;",
       u"Ada Lovelace"},
      {",bob,elsewhere,01.02.2025 03:04,file:///home/bob/.local/share/formdesk;", u"bob"},
      {"not a lock entry", u""},
      // Controls and a right-to-left override are shown as U+FFFD: the
      // message keeps its lines and its reading order.
      {"Eve\x1b[2J\nEvil\u202E\x7f,eve,elsewhere,01.02.2025 03:04,file:///home/eve/x;",
       u"Eve\uFFFD[2J\uFFFDEvil\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    write_text(lock, c.entry);
    auto doc = Document::open(dir / "form.docx");
    ASSERT_TRUE(doc->read_only()) << c.entry;
    EXPECT_EQ(doc->read_only()->kind, ReadOnlyReason::Kind::locked);
    EXPECT_EQ(doc->read_only()->holder.has_value(), *c.named != 0);
    EXPECT_NE(doc->read_only()->message.find(c.named), Text::npos) << text::to_utf8(doc->read_only()->message);
    EXPECT_NE(doc->read_only()->message.find(u".~lock.form.docx#"), Text::npos);
    for (const char16_t ch : doc->read_only()->message)
      EXPECT_FALSE(ch < 0x20 || ch == 0x7F || ch == 0x202E) << "U+" << std::hex << int(ch);
    doc.reset();
    EXPECT_EQ(fixtures::read_file(lock), c.entry);
  }
}

// Closing removes this process's own lock file only: one another program
// made after ours was removed (by hand, by a cleaner) is left as it is.
TEST(Lock, ClosingNeverRemovesALockAnotherProgramMadeAfterOursWasRemoved) {
  ScratchDir dir;
  small_form().write(dir / "form.docx");
  const auto lock = document::lock_file_for(dir / "form.docx");
  auto doc = Document::open(dir / "form.docx");
  ASSERT_FALSE(doc->read_only());
  ASSERT_TRUE(std::filesystem::exists(lock));
  // Theirs is made while ours still exists, so it cannot reuse our file's
  // inode, and replaces it.
  const std::string theirs = "Ada Lovelace,ada,elsewhere,01.02.2025 03:04,file:///home/ada/.config/libreoffice/4;";
  write_text(dir / "theirs", theirs);
  std::filesystem::rename(dir / "theirs", lock);
  doc->close();
  doc.reset();
  ASSERT_TRUE(std::filesystem::exists(lock));
  EXPECT_EQ(fixtures::read_file(lock), theirs);
}

TEST(Lock, AFileThatCannotBeWrittenOpensReadOnlyWithoutALock) {
  ScratchDir dir;
  small_form().write(dir / "form.docx");
  std::filesystem::permissions(dir / "form.docx", std::filesystem::perms::owner_read);
  auto doc = Document::open(dir / "form.docx");
  ASSERT_TRUE(doc->read_only());
  EXPECT_EQ(doc->read_only()->kind, ReadOnlyReason::Kind::not_writable);
  EXPECT_FALSE(doc->read_only()->holder);
  EXPECT_NE(doc->read_only()->message.find(u"只读"), Text::npos);
  EXPECT_FALSE(std::filesystem::exists(document::lock_file_for(dir / "form.docx")));
  EXPECT_EQ(error_of([&] { doc->save(); }).number(), automation::error::file_error);
}

TEST(Lock, SaveAsMovesTheLockToTheNewNameAndRefusesANameSomebodyElseHolds) {
  ScratchDir dir;
  auto doc = doctest::open_fixture(dir, small_form());
  small_form().write(dir / "theirs.docx");
  OtherProcess other(dir / "theirs.docx");
  ASSERT_TRUE(other.editing());
  const std::string theirs = fixtures::read_file(dir / "theirs.docx");
  doc->set_bookmark_text(u"S_1", u"mine");
  const auto e = error_of([&] { doc->save_as(dir / "theirs.docx"); });
  EXPECT_EQ(e.number(), automation::error::file_error);
  EXPECT_NE(e.description().find(document::this_process_as_holder().who()), Text::npos) << e.what();
  EXPECT_TRUE(fixtures::read_file(dir / "theirs.docx") == theirs);
  EXPECT_EQ(doc->full_name(), dir / "form.docx");

  doc->save_as(dir / "copy.docx");
  EXPECT_FALSE(std::filesystem::exists(document::lock_file_for(dir / "form.docx")));
  EXPECT_TRUE(lock_of(dir / "copy.docx"));
  doc.reset();
  EXPECT_FALSE(std::filesystem::exists(document::lock_file_for(dir / "copy.docx")));
}

TEST(Lock, ADocumentSavedByAnotherProgramSinceItWasReadIsNotOverwritten) {
  ScratchDir dir;
  auto doc = doctest::open_fixture(dir, small_form());
  doc->set_bookmark_text(u"S_1", u"ours");
  doc->save();
  // Another program that ignores locks saves its own version.
  DocxBuilder theirs;
  theirs.paragraph({run("x"), bookmark("S_1", "theirs")});
  theirs.write(dir / "theirs.docx");
  std::filesystem::rename(dir / "theirs.docx", doc->full_name());

  doc->set_bookmark_text(u"S_1", u"ours, later");
  const auto e = error_of([&] { doc->save(); });
  EXPECT_EQ(e.number(), automation::error::file_error);
  EXPECT_NE(e.description().find(u"已被其他程序修改"), Text::npos) << e.what();
  EXPECT_FALSE(doc->saved());
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"ours, later");
  EXPECT_EQ(Document::open(doc->full_name())->bookmark_text(u"S_1"), u"theirs");
}

}  // namespace

namespace {

// Names up to the limit of one name: each opens locked, is saved, and its
// lock goes with it. A name whose lock fits keeps LibreOffice's lock name.
TEST(Lock, AFileWhoseNameReachesTheLimitIsLockedAndSaved) {
  ScratchDir dir;
  std::string chinese;
  for (int i = 0; i < 83; ++i) chinese += "申";
  struct Case {
    std::string name;
    bool libreoffice_name;  // the lock is ".~lock.<name>#"
  } cases[] = {
      {std::string(247 - 5, 'a') + ".docx", true},  // 255 with ".~lock." and "#"
      {std::string(248 - 5, 'b') + ".docx", false},
      {std::string(255 - 5, 'c') + ".docx", false},
      {chinese + ".docx", false},  // 254 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    small_form().write(dir / "short.docx");  // libzip's own temporary would not fit
    std::filesystem::rename(dir / "short.docx", dir / c.name);
    auto doc = Document::open(dir / c.name);
    EXPECT_FALSE(doc->read_only());
    EXPECT_FALSE(doc->unlocked()) << text::to_utf8(*doc->unlocked());
    const auto lock = document::lock_file_for(dir / c.name);
    EXPECT_LE(lock.filename().string().size(), 255u);
    EXPECT_EQ(lock.filename().string() == ".~lock." + c.name + "#", c.libreoffice_name) << lock;
    EXPECT_TRUE(lock_of(dir / c.name)) << lock;
    doc->set_bookmark_text(u"S_1", u"saved");
    doc->save();
    EXPECT_EQ(Document::open(dir / c.name)->bookmark_text(u"S_1"), u"saved");
    doc.reset();
    EXPECT_FALSE(std::filesystem::exists(lock));
    std::filesystem::remove(dir / c.name);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
  }
}

// A lock that cannot be made (here: a file size limit of a few bytes, as a
// full disk) leaves the document editable, and says so.
TEST(Lock, ALockThatCannotBeMadeIsSaid) {
  ScratchDir dir;
  small_form().write(dir / "form.docx");
  const auto doc = [&] {
    const FileSizeLimit tiny(4);
    return Document::open(dir / "form.docx");
  }();
  EXPECT_FALSE(doc->read_only());
  ASSERT_TRUE(doc->unlocked());
  EXPECT_EQ(text::to_utf8(*doc->unlocked()),
            "没能为文件“form.docx”建立锁文件（文件过大，超过了允许的文件大小），其他程序不会知道它正在编辑");
  EXPECT_FALSE(std::filesystem::exists(document::lock_file_for(dir / "form.docx")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no half-made lock
}

}  // namespace
