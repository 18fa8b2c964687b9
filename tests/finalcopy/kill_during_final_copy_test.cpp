// The final copy killed (SIGKILL) at random moments, a few hundred times:
// whatever it had done, the copy's name holds nothing or a converted copy
// protected for comments, never the form or a copy half converted; and the
// next final copy finishes and leaves no temporary, lock or unfinished copy.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "tests/finalcopy/final_copy_fixture.h"

using ui::script::Action;
namespace fs = std::filesystem;

namespace {

constexpr int rounds = 300;

class KillDuringFinalCopy : public finalcopy_test::FinalCopyTest {
 protected:
  // A child that opens the form, says so on `ready`, makes the final copy
  // and says so again.
  pid_t start_final_copy(int ready) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    open_file();
    text::Text fp = text::from_utf8(file.string()), fn = doc->name(), name = u"张三", id = u"2024001";
    automation::make_object<core::Sys_ConnDb>()->Set_Wfile(fp, fn, name, id);
    char c = 'r';
    (void)::write(ready, &c, 1);
    run({Action::click(u"Command1"), Action::answer_no()});
    c = fs::exists(default_copy()) ? 'd' : 'f';
    (void)::write(ready, &c, 1);
    ::_exit(0);
  }

  // What the copy's name holds, if anything, is a whole final copy.
  void expect_final_or_nothing(int round) {
    if (!fs::exists(default_copy())) return;
    auto copy = document::Document::open(default_copy());
    EXPECT_EQ(copy->protection_type(), document::allow_only_comments) << "round " << round;
    EXPECT_EQ(copy->bookmark_text(u"SBM"), completion_code()) << "round " << round;
    EXPECT_EQ(copy->bookmark_text(u"JCH"), u"") << "round " << round;
  }

  std::vector<std::string> left_beside_the_form() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder.path())) {
      const std::string name = e.path().filename().string();
      if (name.starts_with(".~") || name.find("未完成") != std::string::npos) left.push_back(name);
    }
    return left;
  }
};

TEST_F(KillDuringFinalCopy, TheCopysNameOnlyEverHoldsAConvertedProtectedCopy) {
  open_form();
  doc->save();
  document::Application::instance().close_all();

  // One whole final copy first: how long it takes.
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t first = start_final_copy(pipe_fds[1]);
  char state = 0;
  ASSERT_EQ(::read(pipe_fds[0], &state, 1), 1);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(::read(pipe_fds[0], &state, 1), 1);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ::waitpid(first, nullptr, 0);
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
  ASSERT_EQ(state, 'd');
  expect_final_or_nothing(-1);
  ASSERT_TRUE(fs::exists(default_copy()));

  std::mt19937 random(4711);
  std::uniform_int_distribution<long> pause_us(0, took.count() + took.count() / 5);
  int cut_short = 0;  // kills that left no final copy: they landed inside it
  for (int round = 0; round < rounds; ++round) {
    fs::remove(default_copy());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = start_final_copy(ready[1]);
    ASSERT_GE(child, 0);
    ::close(ready[1]);
    ASSERT_EQ(::read(ready[0], &state, 1), 1) << "round " << round;
    ::usleep(static_cast<useconds_t>(pause_us(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    cut_short += !fs::exists(default_copy());
    expect_final_or_nothing(round);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(cut_short, rounds / 10);
  EXPECT_LT(cut_short, rounds);  // and some got to the end
  RecordProperty("cut_short", cut_short);

  // The next final copy takes over what the killed ones left, finishes, and
  // nothing of theirs stays.
  int last[2];
  ASSERT_EQ(::pipe(last), 0);
  const pid_t next = start_final_copy(last[1]);
  ASSERT_EQ(::read(last[0], &state, 1), 1);
  ASSERT_EQ(::read(last[0], &state, 1), 1);
  ::waitpid(next, nullptr, 0);
  EXPECT_EQ(state, 'd');
  expect_final_or_nothing(rounds);
  EXPECT_EQ(left_beside_the_form(), std::vector<std::string>{});
}

}  // namespace
