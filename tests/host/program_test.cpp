// The formdesk program as a user runs it: without a display it plays the
// sample session on a copy and prints the log, never touching the template;
// a bad document is named; --screenshot saves a picture of the form; Qt's
// own options are Qt's.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/fixtures/scratch_dir.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;

using fixtures::read_file;

struct Outcome {
  int code;
  std::string out, err;
};

// Runs formdesk with `env` (assignments and -u options of env(1)) and `args`.
Outcome formdesk(const fixtures::ScratchDir& folder, const std::string& env, const std::string& args) {
  const fs::path out = folder.path() / "stdout", err = folder.path() / "stderr";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME=" +
                              (folder.path() / "data").string() + " XDG_CONFIG_HOME=" + (folder.path() / "config").string() +
                              " XDG_STATE_HOME=" + (folder.path() / "state").string() + " " + env + " '" FD_FORMDESK
                              "' " + args + " >" + out.string() + " 2>" + err.string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
}

TEST(Program, WithoutADisplayItPlaysTheSampleOnACopyAndPrintsTheLog) {
  fixtures::ScratchDir folder;
  const fs::path form_template = fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx";
  const std::string before = read_file(form_template);
  const Outcome run = formdesk(folder, "", "");
  SCOPED_TRACE(run.err);
  ASSERT_LE(run.code, 1);  // 1: a step failed, and the log says which
  const auto log = nlohmann::json::parse(run.out);
  ASSERT_EQ(log.at("steps").size(), 5u);
  EXPECT_EQ(log.at("steps")[0].at("calls")[0].at("call"), "Brenlow.Tavrin.ShowForm_JJZZ");
  EXPECT_FALSE(log.at("steps")[0].contains("error"));
  EXPECT_EQ(log.at("protection"), 2);
  EXPECT_NE(std::string(log.at("document")), form_template.string());
  EXPECT_EQ(read_file(form_template), before);
  fs::remove_all(fs::path(std::string(log.at("document"))).parent_path());
}

TEST(Program, ADocumentThatCannotBeOpenedIsNamed) {
  fixtures::ScratchDir folder;
  { std::ofstream(folder.path() / "broken.docx") << "not a zip"; }
  { std::ofstream(folder.path() / "script.json") << R"({"steps": []})"; }
  const Outcome run = formdesk(folder, "", "script " + (folder.path() / "broken.docx").string() + " " +
                                           (folder.path() / "script.json").string());
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("broken.docx"), std::string::npos) << run.err;
  EXPECT_EQ(read_file(folder.path() / "broken.docx"), "not a zip");
}

TEST(Program, ScreenshotOfTheFormShown) {
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "form.docx", picture = folder.path() / "shot.png";
  host_test::write_small_form(form);
  const Outcome run = formdesk(folder, "QT_QPA_PLATFORM=offscreen", "--screenshot " + picture.string() + " " + form.string());
  EXPECT_EQ(run.code, 0) << run.err;
  ASSERT_TRUE(fs::exists(picture));
  EXPECT_EQ(read_file(picture).substr(1, 3), "PNG");
}

TEST(Program, QtsOwnOptionsAreTakenAsInAnyQtProgramOthersAreRefused) {
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "form.docx", picture = folder.path() / "shot.png";
  host_test::write_small_form(form);
  // -platform stands for a display.
  const Outcome run = formdesk(folder, "", "-platform offscreen -style fusion --screenshot " + picture.string() + " " +
                                               form.string());
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(picture));
  const Outcome bad = formdesk(folder, "QT_QPA_PLATFORM=offscreen", "--bogus " + form.string());
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("--bogus"), std::string::npos) << bad.err;
}

}  // namespace
