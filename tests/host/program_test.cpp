// The formdesk program as a user runs it: without a display it plays the
// sample session (the special edition's whole journey) on a copy and prints
// the log, never touching the template;
// a bad document is named; --screenshot saves a picture of the form; Qt's
// own options are Qt's.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/fixtures/scratch_dir.h"
#include "tests/host/formdesk_program.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;

using fixtures::read_file;

using host_test::Outcome;
using host_test::run_formdesk;

TEST(Program, WithoutADisplayItPlaysTheSampleOnACopyAndPrintsTheLog) {
  fixtures::ScratchDir folder;
  const fs::path form_template = fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx";
  const std::string before = read_file(form_template);
  const Outcome run = run_formdesk(folder, "", "");
  SCOPED_TRACE(run.err);
  EXPECT_EQ(run.code, 0);
  const auto log = nlohmann::json::parse(run.out);
  // The special edition's whole journey: its first step picks the
  // discipline, its last makes the final copy beside the form's copy.
  ASSERT_GE(log.at("steps").size(), 40u);
  EXPECT_EQ(log.at("steps")[0].at("calls")[2].at("call"), "Brenlow.Tavrin.ShowForm_Basic");
  EXPECT_FALSE(log.at("steps")[0].contains("error"));
  const auto& final_copy = log.at("steps").back();
  EXPECT_EQ(final_copy.at("action"), "生成打印稿");
  EXPECT_EQ(final_copy.at("now_on"), log.at("document"));
  EXPECT_EQ(log.at("failed_steps"), 0);
  EXPECT_EQ(log.at("protection"), 2);
  EXPECT_NE(std::string(log.at("document")), form_template.string());
  EXPECT_EQ(read_file(form_template), before);
  fs::remove_all(fs::path(std::string(log.at("document"))).parent_path());
}

TEST(Program, ADocumentThatCannotBeOpenedIsNamed) {
  fixtures::ScratchDir folder;
  { std::ofstream(folder.path() / "broken.docx") << "not a zip"; }
  { std::ofstream(folder.path() / "script.json") << R"({"steps": []})"; }
  const Outcome run = run_formdesk(folder, "", "script " + (folder.path() / "broken.docx").string() + " " +
                                           (folder.path() / "script.json").string());
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("broken.docx"), std::string::npos) << run.err;
  EXPECT_EQ(read_file(folder.path() / "broken.docx"), "not a zip");
}

TEST(Program, ScreenshotOfTheFormShown) {
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "form.docx", picture = folder.path() / "shot.png";
  host_test::write_small_form(form);
  const Outcome run = run_formdesk(folder, "QT_QPA_PLATFORM=offscreen", "--screenshot " + picture.string() + " " + form.string());
  EXPECT_EQ(run.code, 0) << run.err;
  ASSERT_TRUE(fs::exists(picture));
  EXPECT_EQ(read_file(picture).substr(1, 3), "PNG");
}

// Started without a document the first time, formdesk makes a new
// special-edition form in the documents folder (XDG DOCUMENTS), not in a
// hidden one; the next start opens that form again.
TEST(Program, TheFirstFormIsMadeInTheDocumentsFolderAndOpenedNextTime) {
  fixtures::ScratchDir folder;
  const fs::path documents = folder.path() / "文档", picture = folder.path() / "shot.png";
  fs::create_directories(folder.path() / "config");
  fs::create_directories(documents);
  std::ofstream(folder.path() / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
  const std::string env = "QT_QPA_PLATFORM=offscreen HOME=" + folder.path().string();
  for (int start = 0; start < 2; ++start) {
    const Outcome run = run_formdesk(folder, env, "--screenshot " + picture.string());
    EXPECT_EQ(run.code, 0) << run.err;
  }
  std::vector<fs::path> made;
  for (const auto& entry : fs::directory_iterator(documents)) made.push_back(entry.path().filename());
  EXPECT_EQ(made, (std::vector<fs::path>{fs::u8path("特别资助申请书.docx")}));
  EXPECT_FALSE(fs::exists(folder.path() / "data" / "formdesk" / "forms"));
}

// Nobody is there to answer a box: the error is printed and the program
// ends with 2 (it waited for ever before).
TEST(Program, AScreenshotOfADocumentThatCannotBeOpenedSaysWhyAndEnds) {
  fixtures::ScratchDir folder;
  const fs::path broken = folder.path() / "broken.docx", picture = folder.path() / "shot.png";
  { std::ofstream(broken) << "not a zip"; }
  const Outcome run = run_formdesk(folder, "QT_QPA_PLATFORM=offscreen timeout 60",
                                   "--screenshot " + picture.string() + " " + broken.string());
  EXPECT_EQ(run.code, 2) << run.err;
  EXPECT_NE(run.err.find("不能打开 " + broken.string()), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(picture));
}

TEST(Program, QtsOwnOptionsAreTakenAsInAnyQtProgramOthersAreRefused) {
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "form.docx", picture = folder.path() / "shot.png";
  host_test::write_small_form(form);
  // -platform stands for a display.
  const Outcome run = run_formdesk(folder, "", "-platform offscreen -style fusion --screenshot " + picture.string() + " " +
                                               form.string());
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(picture));
  const Outcome bad = run_formdesk(folder, "QT_QPA_PLATFORM=offscreen", "--bogus " + form.string());
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("--bogus"), std::string::npos) << bad.err;
}

}  // namespace
