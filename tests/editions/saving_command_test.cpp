// formdesk end to end where saving meets other programs and limits: a form
// another process has open, two processes saving at once, ulimit -f, too
// little memory, a "document" or script that is a device.
#include <gtest/gtest.h>

#include <regex>

#include "platform/document/document.h"
#include "tests/editions/call_fixture.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

using namespace calltest;

namespace {

std::vector<std::string> temporaries_in(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), std::regex(R"(\.~.*\.tmp)"))) out.push_back(e.path().filename());
  return out;
}

std::string description(const Outcome& o) { return o.result()["error"].value("description", ""); }

}  // namespace

TEST_F(CallCommand, ASecondFormdeskOnALockedFormOpensItReadOnlyAndSaysWhoHoldsIt) {
  register_both();
  auto held = document::Document::open(form);  // this process has it open
  ASSERT_FALSE(held->read_only());
  const document::LockHolder me = document::this_process_as_holder();
  const std::string before = fixtures::read_file(form);

  const Outcome read = run({"call", form.string(), "Brenlow.Tavrin", "GetBookMark", "text:S_2"});
  ASSERT_EQ(read.exit_code, 0) << read.out << read.err;
  const std::string why = read.result().value("read_only", "");
  for (const text::Text& shown : {me.who(), me.host})
    EXPECT_NE(why.find(text::to_utf8(shown)), std::string::npos) << why;

  const Outcome save = run({"call", "--save", form.string(), "Brenlow.Tavrin", "UnProtect"});
  EXPECT_EQ(save.exit_code, 1) << save.out;
  EXPECT_FALSE(save.result().contains("saved"));
  EXPECT_NE(description(save).find(text::to_utf8(me.who())), std::string::npos) << save.out;
  EXPECT_EQ(fixtures::read_file(form), before);

  held.reset();  // closed here: the next formdesk may edit it
  const Outcome after = run({"call", "--save", form.string(), "Brenlow.Tavrin", "UnProtect"});
  EXPECT_EQ(after.exit_code, 0) << after.out;
  EXPECT_FALSE(after.result().contains("read_only"));
  EXPECT_FALSE(fs::exists(document::lock_file_for(form)));
}

TEST_F(CallCommand, RacingSavesNeverBothReportSavedWhenOneWriteIsLost) {
  register_both();
  ASSERT_EQ(run({"call", "--save", form.string(), "Brenlow.Tavrin", "UnProtect"}).exit_code, 0);
  int refused = 0;
  for (int round = 0; round < 60; ++round) {
    const std::string one = "one-" + std::to_string(round), two = "two-" + std::to_string(round);
    const Running a = start({"call", "--save", form.string(), "Brenlow.Tavrin", "SetBookMark", "text:S_1001", "text:" + one}, {}, "a");
    const Running b = start({"call", "--save", form.string(), "Brenlow.Tavrin", "SetBookMark", "text:S_2", "text:" + two}, {}, "b");
    const Outcome oa = finish(a), ob = finish(b);
    auto doc = document::Document::open(form);
    for (const auto& [o, bookmark, value] : {std::tuple{&oa, u"S_1001", &one}, std::tuple{&ob, u"S_2", &two}}) {
      if (o->exit_code == 0) {
        EXPECT_EQ(o->result()["saved"], true);
        // What was reported saved is in the file.
        EXPECT_EQ(text::to_utf8(doc->bookmark_text(bookmark)), *value) << "round " << round << ": " << o->out;
      } else {
        ++refused;
        const std::string d = description(*o);
        EXPECT_TRUE(d.find("只读") != std::string::npos || d.find("其他程序修改") != std::string::npos) << o->out << o->err;
      }
    }
  }
  EXPECT_TRUE(temporaries_in(dir).empty());
  EXPECT_FALSE(fs::exists(document::lock_file_for(form)));
  RecordProperty("refused", refused);
}

TEST_F(CallCommand, AWriteOverTheFileSizeLimitFailsAsFileTooLargeAndLeavesNoTemporary) {
  register_both();
  ASSERT_GT(fs::file_size(form), 1024u);
  const std::string before = fixtures::read_file(form);
  const Outcome o = run({"call", "--save", form.string(), "Brenlow.Tavrin", "UnProtect"}, Limits{1024, std::nullopt});
  EXPECT_EQ(o.signal, 0) << "killed by signal " << o.signal;
  EXPECT_EQ(o.exit_code, 1) << o.out << o.err;
  EXPECT_NE(description(o).find("文件过大"), std::string::npos) << o.out;
  EXPECT_EQ(fixtures::read_file(form), before);
  EXPECT_TRUE(temporaries_in(dir).empty());
  EXPECT_FALSE(fs::exists(document::lock_file_for(form)));
}

TEST_F(CallCommand, TooLittleMemoryIsAClearErrorNeverAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under an address space limit";
#endif
  register_both();
  // 150 MB of text that packs into a few hundred kilobytes.
  const fs::path big = dir / "big.docx";
  fixtures::DocxBuilder().paragraph({fixtures::bookmark("S_1", std::string(std::size_t(150) << 20, 'a'))}).write(big);
  int out_of_memory = 0;
  for (rlim_t megabytes : {170, 200, 240, 300}) {
    const Outcome o = run({"call", big.string(), "Brenlow.Tavrin", "GetBookMark", "text:S_9"},
                          Limits{std::nullopt, megabytes << 20});
    EXPECT_EQ(o.signal, 0) << megabytes << " MB: killed by signal " << o.signal << "\n" << o.err;
    ASSERT_EQ(o.exit_code, 1) << megabytes << " MB: " << o.out << o.err;
    const json e = o.result()["error"];
    if (e["number"] == 7) {
      ++out_of_memory;
      EXPECT_EQ(e["description"], "内存不足");
    } else {
      EXPECT_EQ(e["number"], 5941) << o.out;  // it fitted: the bookmark asked for is not there
    }
  }
  EXPECT_GT(out_of_memory, 0);
  EXPECT_FALSE(fs::exists(document::lock_file_for(big)));
}

TEST_F(CallCommand, ADeviceOrFolderIsNoDocumentAndIsRefusedAtOnce) {
  register_both();
  fs::create_directories(dir / "folder.docx");
  for (const std::string& file : {std::string("/dev/zero"), (dir / "folder.docx").string()}) {
    const Outcome o = run({"call", file, "Brenlow.Tavrin", "GetBookMark", "text:S_1"});
    EXPECT_EQ(o.exit_code, 1) << o.out << o.err;
    EXPECT_EQ(o.result()["error"]["number"], 5152) << o.out;
    EXPECT_NE(description(o).find(file), std::string::npos) << o.out;
  }
  EXPECT_FALSE(fs::exists("/dev/.~lock.zero#"));
  // Nor is a device a script.
  const Outcome script = run({"script", form.string(), "/dev/zero"});
  EXPECT_EQ(script.exit_code, 2);
  EXPECT_NE(script.err.find("不是普通文件"), std::string::npos) << script.err;
}
