// Replacing a file: temporaries nobody can plant, links kept, abandoned
// temporaries cleaned up, a file changed by someone else left alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <regex>
#include <set>

#include "platform/automation/error.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/fitted_name.h"
#include "platform/ooxml/ooxml_error.h"
#include "platform/ooxml/zip_package.h"
#include "tests/fixtures/file_size_limit.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/error_of.h"
#include "tests/fixtures/scratch_dir.h"

using namespace ooxml;
using fixtures::error_of;
namespace fs = std::filesystem;

namespace {

void write_text(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A writer of `text`; it notes the name the temporary was given.
std::function<void(int)> writer(const std::string& text, std::string* temp_name = nullptr) {
  return [text, temp_name](int fd) {
    if (temp_name) *temp_name = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

mode_t mode_of(const fs::path& file) {
  struct stat st {};
  ::lstat(file.c_str(), &st);
  return st.st_mode;
}

TEST(AtomicFile, AFailingWriterLeavesTheTargetAndNoTemporaryFile) {
  fixtures::ScratchDir dir;
  write_text(dir / "t.docx", "original");
  const auto e = error_of([&] {
    replace_file_atomically(dir / "t.docx", [](int fd) {
      ASSERT_EQ(::write(fd, "half", 4), 4);
      throw std::runtime_error("writer failed");
    });
  });
  EXPECT_EQ(e.number(), automation::error::file_error);
  EXPECT_NE(e.description().find(u"t.docx"), text::Text::npos);
  EXPECT_EQ(fixtures::read_file(dir / "t.docx"), "original");
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"t.docx"});

  replace_file_atomically(dir / "t.docx", writer("replaced"));
  EXPECT_EQ(fixtures::read_file(dir / "t.docx"), "replaced");
}

TEST(AtomicFile, TheTemporaryHasARandomNameNothingPlantedIsWrittenThroughAndTheModeIsKept) {
  fixtures::ScratchDir dir;
  write_text(dir / "t.docx", "original");
  ::chmod((dir / "t.docx").c_str(), 0640);
  // Links planted under every name an earlier, predictable scheme used.
  write_text(dir / "victim", "victim");
  for (int n = 0; n < 20; ++n)
    fs::create_symlink(dir / "victim", dir / (".~t.docx." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp"));

  std::string first, second;
  replace_file_atomically(dir / "t.docx", writer("one", &first));
  replace_file_atomically(dir / "t.docx", writer("two", &second));
  const std::regex pattern(R"(\.~t\.docx\.[a-z0-9]{12}\.tmp)");
  EXPECT_TRUE(std::regex_match(first, pattern)) << first;
  EXPECT_NE(first, second);
  EXPECT_EQ(fixtures::read_file(dir / "t.docx"), "two");
  EXPECT_EQ(fixtures::read_file(dir / "victim"), "victim");
  EXPECT_EQ(mode_of(dir / "t.docx") & 07777, 0640u);

  // A new file gets what the umask allows.
  const mode_t umask_was = ::umask(027);
  replace_file_atomically(dir / "new.docx", writer("new"));
  ::umask(umask_was);
  EXPECT_EQ(mode_of(dir / "new.docx") & 07777, 0640u);
}

TEST(AtomicFile, ASymbolicLinkStaysALinkAndTheFileItNamesGetsTheContent) {
  fixtures::ScratchDir dir;
  fs::create_directories(dir / "real");
  fs::create_directories(dir / "links");
  struct Case {
    const char* link;
    fs::path points_to;  // as stored in the link
    const char* file;    // what it finally names, under dir
  };
  write_text(dir / "real" / "a.docx", "old a");
  write_text(dir / "real" / "b.docx", "old b");
  const Case cases[] = {
      {"links/absolute.docx", dir / "real" / "a.docx", "real/a.docx"},
      {"links/relative.docx", "../real/b.docx", "real/b.docx"},
      {"links/chain.docx", "relative.docx", "real/b.docx"},
      {"links/dangling.docx", "../real/c.docx", "real/c.docx"},
  };
  for (const Case& c : cases) fs::create_symlink(c.points_to, dir / c.link);
  for (const Case& c : cases) {
    replace_file_atomically(dir / c.link, writer(std::string("new via ") + c.link), std::nullopt, Flush::to_disk,
                            Links::follow);
    EXPECT_TRUE(S_ISLNK(mode_of(dir / c.link))) << c.link;
    EXPECT_EQ(fs::read_symlink(dir / c.link), c.points_to) << c.link;
    EXPECT_EQ(fixtures::read_file(dir / c.file), std::string("new via ") + c.link);
  }
  EXPECT_EQ(names_in(dir / "real"), (std::set<std::string>{"a.docx", "b.docx", "c.docx"}));
  EXPECT_EQ(names_in(dir / "links").size(), 4u);

  fs::create_symlink("loop.docx", dir / "loop.docx");
  EXPECT_EQ(error_of([&] {
              replace_file_atomically(dir / "loop.docx", writer("x"), std::nullopt, Flush::to_disk, Links::follow);
            }).number(),
            automation::error::file_error);
}

// A file the program makes anew (a copy, a PDF, a save under a new name) is
// never written through a link standing at its name, dangling or not, and
// nothing is made where a dangling one points.
TEST(AtomicFile, ANewFileRefusesALinkAtItsNameAndWritesNothingThroughIt) {
  fixtures::ScratchDir dir;
  fs::create_directories(dir / "outside");
  fs::create_directories(dir / "folder");
  write_text(dir / "outside" / "victim.txt", "victim");
  write_text(dir / "folder" / "made.docx", "made by us");
  fs::create_symlink("../outside/victim.txt", dir / "folder" / "to-victim.docx");
  fs::create_symlink("../outside/new.txt", dir / "folder" / "dangling.docx");
  const std::function<void(const fs::path&)> ways[] = {
      [](const fs::path& target) { replace_file_atomically(target, writer("new")); },
      [&](const fs::path& target) { copy_file_atomically(dir / "folder" / "made.docx", target); },
      [&](const fs::path& target) { rename_file(dir / "folder" / "made.docx", target); },
  };
  for (const auto& way : ways) {
    for (const char* link : {"to-victim.docx", "dangling.docx"}) {
      SCOPED_TRACE(link);
      const auto e = error_of([&] { way(dir / "folder" / link); });
      EXPECT_EQ(e.number(), automation::error::file_error);
      EXPECT_NE(e.description().find(u"符号链接"), text::Text::npos) << e.what();
      EXPECT_NE(e.description().find(text::from_utf8(link)), text::Text::npos) << e.what();
      EXPECT_TRUE(fs::is_symlink(dir / "folder" / link));
    }
  }
  EXPECT_EQ(fixtures::read_file(dir / "outside" / "victim.txt"), "victim");
  EXPECT_EQ(names_in(dir / "outside"), std::set<std::string>{"victim.txt"});
  EXPECT_EQ(names_in(dir / "folder"), (std::set<std::string>{"made.docx", "to-victim.docx", "dangling.docx"}));

  // A rename gives a file its new name in one step, replacing what was there.
  write_text(dir / "folder" / "final.docx", "older");
  rename_file(dir / "folder" / "made.docx", dir / "folder" / "final.docx");
  EXPECT_EQ(fixtures::read_file(dir / "folder" / "final.docx"), "made by us");
  EXPECT_FALSE(fs::exists(dir / "folder" / "made.docx"));
}

// Names up to the limit of 255 bytes, in letters and in Chinese (3 bytes a
// character): the file is saved, its temporary fits too, and a killed
// save's temporary of such a name still goes with the next save.
TEST(AtomicFile, AFileWhoseNameReachesTheLimitIsSavedAndItsTemporaryFits) {
  fixtures::ScratchDir dir;
  for (const std::string& stem : {std::string(236 - 5, 'a'), std::string(250, 'b'),
                                  [] { std::string s; for (int i = 0; i < 83; ++i) s += "申"; return s; }()}) {
    const std::string name = stem + (stem.size() + 5 <= 255 ? ".docx" : "");
    SCOPED_TRACE(name.size());
    const fs::path target = dir / name;
    std::string temp;
    replace_file_atomically(target, writer("first", &temp));
    EXPECT_LE(temp.size(), 255u);
    EXPECT_TRUE(temp.starts_with(".~")) << temp;
    EXPECT_EQ(fixtures::read_file(target), "first");
    // What a killed save would leave: the same prefix, nobody's flock.
    const std::string abandoned = temp.substr(0, temp.size() - 16) + "zzzzzzzzzzzz.tmp";
    write_text(dir / abandoned, "left by a killed save");
    replace_file_atomically(target, writer("second"));
    EXPECT_EQ(fixtures::read_file(target), "second");
    EXPECT_EQ(names_in(dir.path()).count(abandoned), 0u);
    fs::remove(target);
  }
  EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST(FittedName, ANameThatFitsStaysAndALongerOneIsCutAtACharacterWithItsHash) {
  EXPECT_EQ(fitted_name("form.docx", 20), "form.docx");
  EXPECT_EQ(fitted_name(std::string(20, 'x'), 20), std::string(20, 'x'));
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "申";
  for (const std::string& name : {std::string(300, 'x'), chinese}) {
    for (std::size_t room : {200u, 100u, 40u}) {
      const std::string fitted = fitted_name(name, room);
      EXPECT_LE(fitted.size(), room);
      EXPECT_GE(fitted.size(), room - 2);  // at most a cut character short
      EXPECT_EQ(fitted, fitted_name(name, room));  // the same in every process
      EXPECT_TRUE(name.starts_with(fitted.substr(0, fitted.size() - 17))) << fitted;
      EXPECT_TRUE(text::from_utf8(fitted).find(u'\uFFFD') == text::Text::npos) << fitted;  // whole characters
    }
  }
  // Names alike in their beginning still get names of their own.
  EXPECT_NE(fitted_name(std::string(300, 'x') + "1", 100), fitted_name(std::string(300, 'x') + "2", 100));
}

TEST(SystemReason, EveryReasonIsChinese) {
  EXPECT_EQ(system_reason(ENAMETOOLONG), "文件名称太长");
  EXPECT_EQ(system_reason(ENOSPC), "磁盘空间不足");
  for (int e = 1; e < 134; ++e) {
    const std::string reason = system_reason(e);
    bool has_latin_word = false;
    for (std::size_t i = 0; i + 1 < reason.size(); ++i)
      has_latin_word = has_latin_word || (std::isalpha(static_cast<unsigned char>(reason[i])) &&
                                          std::isalpha(static_cast<unsigned char>(reason[i + 1])));
    EXPECT_FALSE(has_latin_word) << e << ": " << reason;
  }
}

TEST(AtomicFile, AFileWithSeveralHardLinksIsRefusedWithAnErrorThatSaysSo) {
  fixtures::ScratchDir dir;
  write_text(dir / "t.docx", "shared");
  fs::create_hard_link(dir / "t.docx", dir / "other-name.docx");
  const auto e = error_of([&] { replace_file_atomically(dir / "t.docx", writer("new")); });
  EXPECT_EQ(e.number(), automation::error::file_error);
  EXPECT_NE(e.description().find(u"2 个硬链接"), text::Text::npos) << e.what();
  EXPECT_EQ(fixtures::read_file(dir / "other-name.docx"), "shared");
  EXPECT_EQ(fs::hard_link_count(dir / "t.docx"), 2u);
  EXPECT_EQ(names_in(dir.path()).size(), 2u);
}

TEST(AtomicFile, ASaveRemovesTheTemporariesOfItsFileThatNoWriterHoldsAndNothingElse) {
  fixtures::ScratchDir dir;
  write_text(dir / "t.docx", "original");
  write_text(dir / ".~t.docx.abandoned000.tmp", "left by a killed save");
  write_text(dir / ".~t.docx.1234.0.tmp", "left by an older version");
  write_text(dir / ".~t.docx.being-written.tmp", "another save at work");
  write_text(dir / ".~other.docx.abandoned000.tmp", "another document's");
  write_text(dir / "elsewhere", "x");
  fs::create_symlink(dir / "elsewhere", dir / ".~t.docx.a-link.tmp");
  const int busy = ::open((dir / ".~t.docx.being-written.tmp").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  if (::geteuid() == 0) {
    write_text(dir / ".~t.docx.someone-else.tmp", "another user's");
    ASSERT_EQ(::chown((dir / ".~t.docx.someone-else.tmp").c_str(), 65534, 65534), 0);
  }

  replace_file_atomically(dir / "t.docx", writer("saved"));
  ::close(busy);
  std::set<std::string> expected{"t.docx", "elsewhere", ".~t.docx.being-written.tmp", ".~other.docx.abandoned000.tmp",
                                 ".~t.docx.a-link.tmp"};
  if (::geteuid() == 0) expected.insert(".~t.docx.someone-else.tmp");
  EXPECT_EQ(names_in(dir.path()), expected);
}

TEST(AtomicFile, AFileChangedSinceItWasStampedIsLeftAsTheOtherProgramSavedIt) {
  fixtures::ScratchDir dir;
  write_text(dir / "t.docx", "ours");
  FileStamp read = replace_file_atomically(dir / "t.docx", writer("ours, saved"));
  read = replace_file_atomically(dir / "t.docx", writer("ours, saved again"), read);  // unchanged: fine

  // Another program saves: a new file, the same file rewritten, or only touched.
  const std::function<void()> others[] = {
      [&] {
        write_text(dir / "x", "theirs");
        fs::rename(dir / "x", dir / "t.docx");
      },
      [&] { write_text(dir / "t.docx", "theirs, rewritten in place"); },
      [&] {
        const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
        ::utimensat(AT_FDCWD, (dir / "t.docx").c_str(), times, 0);
      },
  };
  for (const auto& other : others) {
    other();
    const std::string theirs = fixtures::read_file(dir / "t.docx");
    const auto e = error_of([&] { replace_file_atomically(dir / "t.docx", writer("ours, late"), read); });
    EXPECT_EQ(e.number(), automation::error::file_error);
    EXPECT_NE(e.description().find(u"已被其他程序修改"), text::Text::npos) << e.what();
    EXPECT_EQ(fixtures::read_file(dir / "t.docx"), theirs);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"t.docx"});
    struct stat st {};
    ::stat((dir / "t.docx").c_str(), &st);
    read = stamp_of(st);  // read again: then saving works
    read = replace_file_atomically(dir / "t.docx", writer("ours, after reading theirs"), read);
  }
  // A file that is gone is simply written again.
  fs::remove(dir / "t.docx");
  replace_file_atomically(dir / "t.docx", writer("back"), read);
  EXPECT_EQ(fixtures::read_file(dir / "t.docx"), "back");
}

TEST(AtomicFile, AWriteBeyondTheFileSizeLimitFailsAsFileTooLargeAndLeavesNoTemporary) {
  fixtures::ScratchDir dir;
  fixtures::DocxBuilder().paragraph("x").image(200 * 1024).write(dir / "t.docx");
  const std::string before = fixtures::read_file(dir / "t.docx");
  ZipPackage package = ZipPackage::open(dir / "t.docx");
  package.write("word/styles.xml", "<styles/>");
  const auto e = error_of([&] {
    const fixtures::FileSizeLimit small(64 * 1024);  // the write itself fails (EFBIG)
    package.save(dir / "t.docx", package.stamp());
  });
  EXPECT_EQ(e.number(), automation::error::file_error);
  EXPECT_NE(e.description().find(u"文件过大"), text::Text::npos) << e.what();
  EXPECT_TRUE(fixtures::read_file(dir / "t.docx") == before);
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"t.docx"});
}

// A copy in one step, flushed or not: the target has the source's bytes and
// nothing else is left in its folder; a source that cannot be read names
// itself and leaves the target as it was.
TEST(AtomicFile, ACopyReplacesTheTargetWholeAndAMissingSourceLeavesIt) {
  for (const Flush flush : {Flush::to_disk, Flush::left_to_the_system}) {
    fixtures::ScratchDir dir;
    std::string big(200000, 'x');
    for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    write_text(dir / "source.docx", big);
    write_text(dir / "copy.docx", "an older copy");
    copy_file_atomically(dir / "source.docx", dir / "copy.docx", flush);
    EXPECT_EQ(fixtures::read_file(dir / "copy.docx"), big);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"source.docx", "copy.docx"}));

    const auto e = error_of([&] { copy_file_atomically(dir / "gone.docx", dir / "copy.docx", flush); });
    EXPECT_EQ(e.number(), automation::error::file_error);
    EXPECT_NE(e.description().find(u"gone.docx"), text::Text::npos);
    EXPECT_EQ(fixtures::read_file(dir / "copy.docx"), big);
  }
}

}  // namespace
