// A process killed (SIGKILL) while it saves, at random moments, a few
// hundred times: the file is always a whole document, the old one or a new
// one, and what the killed saves left behind goes with the next save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <regex>

#include "platform/ooxml/zip_package.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using document::Document;
using text::Text;

namespace {

constexpr int rounds = 300;

// Saves `file` over and over with a new text each time, until killed.
[[noreturn]] void save_forever(const std::filesystem::path& file, int ready) {
  auto doc = Document::open(file);
  const char ok = doc->read_only() ? 'r' : 'w';
  (void)::write(ready, &ok, 1);
  for (long n = 0;; ++n) {
    doc->set_bookmark_text(u"S_1", text::from_utf8("value " + std::to_string(n)));
    doc->save();
  }
}

int temporaries_in(const std::filesystem::path& folder) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    n += std::regex_match(e.path().filename().string(), std::regex(R"(\.~form\.docx\..*\.tmp)"));
  return n;
}

// The whole package reads back: every part inflates and passes its CRC.
void expect_whole_package(const std::filesystem::path& file, int round) {
  ooxml::ZipPackage package = ooxml::ZipPackage::open(file);
  for (const std::string& entry : package.entry_names()) package.read(entry);
  auto doc = Document::open(file);
  const Text value = doc->bookmark_text(u"S_1");
  EXPECT_TRUE(value == u"old" || value.starts_with(u"value ")) << "round " << round << ": " << text::to_utf8(value);
}

TEST(KillDuringSave, TheFileIsAlwaysAWholeDocumentAndTheNextSaveLeavesNoTemporary) {
  ScratchDir dir;
  // Big enough that a save takes a moment: long text in the main part.
  DocxBuilder b;
  b.paragraph({run("x"), bookmark("S_1", "old")});
  for (int i = 0; i < 400; ++i) b.paragraph(std::string(400, static_cast<char>('a' + i % 26)));
  b.image(256 * 1024);
  b.write(dir / "form.docx");
  const auto file = dir / "form.docx";

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause_us(0, 20000);
  int killed_mid_save = 0;
  for (int round = 0; round < rounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(file, ready[1]);
    ::close(ready[1]);
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1) << "round " << round;
    ::close(ready[0]);
    ASSERT_EQ(state, 'w') << "round " << round << ": the saver could not lock the form";
    ::usleep(static_cast<useconds_t>(pause_us(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    killed_mid_save += temporaries_in(dir.path()) > 0;
    expect_whole_package(file, round);
    if (::testing::Test::HasFailure()) return;

    // The next opener takes the dead saver's lock over; its save removes
    // the dead saver's temporary.
    auto next = Document::open(file);
    ASSERT_FALSE(next->read_only()) << "round " << round << ": " << text::to_utf8(next->read_only()->message);
    next->set_bookmark_text(u"S_1", u"value after");
    next->save();
    EXPECT_EQ(temporaries_in(dir.path()), 0) << "round " << round;
    next.reset();
    EXPECT_FALSE(std::filesystem::exists(document::lock_file_for(file))) << "round " << round;
  }
  // The kills did land inside saves, not only between them.
  EXPECT_GT(killed_mid_save, rounds / 10);
  RecordProperty("killed_mid_save", killed_mid_save);
}

}  // namespace
