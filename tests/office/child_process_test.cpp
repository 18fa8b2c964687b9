// Running other programs: waiting for a converter (its exit code, what it
// said, a time limit), and starting the print process on its own, which
// outlives us and is nobody's zombie.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include "platform/automation/error.h"
#include "platform/office/child_process.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

fs::path shell() { return office::find_program("sh"); }

}  // namespace

TEST(ChildProcess, FindsProgramsInThePath) {
  EXPECT_FALSE(shell().empty());
  EXPECT_TRUE(fs::path(shell()).is_absolute());
  EXPECT_TRUE(office::find_program("no-such-program-here").empty());
}

TEST(ChildProcess, WaitsForTheProgramAndKeepsWhatItSaid) {
  const office::Finished ok = office::run_and_wait(shell(), {"-c", "echo out; echo err >&2; exit 3"}, 10s);
  EXPECT_TRUE(ok.started);
  EXPECT_FALSE(ok.timed_out);
  EXPECT_EQ(ok.exit_code, 3);
  EXPECT_EQ(ok.output, "out\nerr\n");

  // A program that leaves a child holding its output does not keep us.
  const auto start = std::chrono::steady_clock::now();
  const office::Finished left = office::run_and_wait(shell(), {"-c", "sleep 5 & echo gone"}, 10s);
  EXPECT_EQ(left.exit_code, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

TEST(ChildProcess, AProgramThatTakesTooLongIsKilled) {
  const office::Finished slow = office::run_and_wait(shell(), {"-c", "sleep 30"}, 300ms);
  EXPECT_TRUE(slow.timed_out);
  EXPECT_EQ(slow.exit_code, -1);
  const office::Finished missing = office::run_and_wait("/no/such/program", {}, 1s);
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.output.empty());
}

TEST(ChildProcess, StartsAProgramOnItsOwnAndLeavesNoZombie) {
  fixtures::ScratchDir dir;
  const fs::path out = dir / "args";
  office::start_detached(shell(), {"-c", "echo \"$0 $1\" > '" + out.string() + ".tmp' && mv '" + out.string() +
                                             ".tmp' '" + out.string() + "'",
                                   "print", "/tmp/申请书(A-B).docx"});
  for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(fixtures::read_file(out), "print /tmp/申请书(A-B).docx\n");
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);  // no child of ours is left to wait for
  EXPECT_EQ(errno, ECHILD);

  try {
    office::start_detached("/no/such/program", {"print", "x.docx"});
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(text::to_utf8(e.description()).find("/no/such/program"), std::string::npos);
  }
}
