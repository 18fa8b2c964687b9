// formdesk extract as the funding body runs it, over both editions' filled
// forms and final copies (made by playing each edition's journey), a copy
// whose completion code was altered, a damaged file and a .docx that is no
// form: one row each, the values under their columns, the bad files named
// in their error column, nothing changed or locked, the code never shown.
// And how a row is written: CSV quoting, texts a spreadsheet would run.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/extract/row_formats.h"
#include "platform/document/document.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/pdf_text.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/formdesk_program.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using fixtures::read_file;

const std::string special_settings = FD_SPECIAL_SETTINGS, general_settings = FD_GENERAL_SETTINGS;

// One scratch folder for the whole suite: each journey takes seconds.
class Extract : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home = new fixtures::ScratchDir;
    forms = home->path() / "forms";
    fs::create_directories(forms);
    play("Kelvane", "journey-special.json", "special.docx");
    play("Tavrin", "journey-general.json", "general.docx");
    special_copy = final_copy_of("special");
    general_copy = final_copy_of("general");

    // The special copy with another completion code of the same form.
    fs::copy_file(special_copy, forms / "altered.docx");
    {
      auto doc = document::Document::open(forms / "altered.docx");
      const auto password = text::from_utf8(fixtures::sample_setting(special_settings, "protection_password"));
      doc->unprotect(password);
      doc->set_bookmark_text(u"SBM", u"abcdefghijk");
      doc->protect(document::allow_only_comments, true, password);
      doc->save();
    }
    const std::string copy = read_file(general_copy);
    std::ofstream(forms / "damaged.docx", std::ios::binary) << copy.substr(0, copy.size() / 2);
    fixtures::DocxBuilder().paragraph("一份普通的文档").write(forms / "letter.docx");
  }
  static void TearDownTestSuite() { delete home; }

  static void play(const char* edition, const char* journey, const char* name) {
    fs::copy_file(fs::path(FD_BUILD_DIR) / "forms" / (std::string(edition) + ".docx"), forms / name);
    const auto run = host_test::run_formdesk(*home, "", "script '" + (forms / name).string() + "' '" FD_DOCS_DIR "/" +
                                                            journey + "'");
    ASSERT_EQ(run.code, 0) << run.err;
  }
  static fs::path final_copy_of(const std::string& stem) {
    for (const auto& e : fs::directory_iterator(forms))
      if (e.path().extension() == ".docx" && e.path().stem().string().rfind(stem + "(", 0) == 0) return e.path();
    ADD_FAILURE() << "no final copy of " << stem;
    return {};
  }

  // Every file of the folder, by name, with its bytes.
  static std::map<std::string, std::string> folder_contents() {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(forms)) out[e.path().filename().string()] = read_file(e.path());
    return out;
  }

  static std::map<std::string, json> rows_by_name(const std::string& jsonl) {
    std::map<std::string, json> rows;
    std::istringstream in(jsonl);
    for (std::string line; std::getline(in, line);) {
      json row = json::parse(line);
      rows[fs::path(row.at("file").get<std::string>()).filename().string()] = row;
    }
    return rows;
  }

  static inline fixtures::ScratchDir* home = nullptr;
  static inline fs::path forms, special_copy, general_copy;
};

TEST_F(Extract, OneRowPerFileWithItsEditionCodeProtectionAndValues) {
  const auto before = folder_contents();
  const auto run = host_test::run_formdesk(*home, "", "extract --format jsonl -j 4 '" + forms.string() + "'");
  EXPECT_EQ(run.code, 1) << run.err;  // two files are no forms
  EXPECT_EQ(fixtures::occurrences(run.err, "2 个文件不能作为申请书读取"), 1u) << run.err;
  const auto rows = rows_by_name(run.out);
  ASSERT_EQ(rows.size(), 7u) << run.out;

  struct Expected {
    std::string file, edition;
    bool code_present, code_right;
    std::string column, value;
  };
  const Expected forms_and_copies[] = {
      {special_copy.filename().string(), "special", true, true, "S_3122_2 是否为在职博士后：否", "√"},
      {"special.docx", "special", false, false, "S_1001 申请者", "林书远"},
      {general_copy.filename().string(), "general", true, true, "S_3006 所在地区", "湖北省"},
      {"general.docx", "general", false, false, "S_ckbLDZ 招收类型：流动站", "√"},
      {"altered.docx", "special", true, false, "S_4001 项目中文名称", "面向异构众核处理器的程序自动并行化方法研究"},
  };
  for (const Expected& e : forms_and_copies) {
    SCOPED_TRACE(e.file);
    const json& row = rows.at(e.file);
    EXPECT_EQ(row.at("edition"), e.edition);
    EXPECT_EQ(row.at("completion_code_present"), e.code_present);
    EXPECT_EQ(row.at("completion_code_right"), e.code_right);
    EXPECT_EQ(row.at("protection_as_expected"), true);
    EXPECT_EQ(row.at(e.column), e.value);
    EXPECT_TRUE(row.at("error").is_null());
    // Only the edition's own columns.
    EXPECT_EQ(row.contains("S_3006 所在地区"), e.edition == "general");
  }
  // A final copy's texts are what it prints: the applicant's name once.
  EXPECT_EQ(rows.at(special_copy.filename().string()).at("S_1001 申请者"), "林书远");

  for (const char* bad : {"damaged.docx", "letter.docx"}) {
    SCOPED_TRACE(bad);
    const json& row = rows.at(bad);
    EXPECT_TRUE(row.at("edition").is_null());
    EXPECT_TRUE(row.at("completion_code_right").is_null());
    EXPECT_FALSE(row.at("error").get<std::string>().empty());
  }
  EXPECT_NE(rows.at("letter.docx").at("error").get<std::string>().find("不是申请书"), std::string::npos);
  EXPECT_NE(rows.at("damaged.docx").at("error").get<std::string>().find("damaged.docx"), std::string::npos);

  // Nothing changed, nothing locked, no code shown.
  EXPECT_EQ(folder_contents(), before);
  for (const std::string& code : {fixtures::sample_setting(special_settings, "completion_code"),
                                  fixtures::sample_setting(general_settings, "completion_code")}) {
    EXPECT_EQ(run.out.find(code), std::string::npos);
    EXPECT_EQ(run.err.find(code), std::string::npos);
  }
}

TEST_F(Extract, CsvHasOneHeaderAndTheFilesInTheOrderGivenWhateverTheThreads) {
  const std::string files = "'" + general_copy.string() + "' '" + (forms / "letter.docx").string() + "' '" +
                            special_copy.string() + "'";
  const auto one = host_test::run_formdesk(*home, "", "extract -j 1 " + files);
  const auto many = host_test::run_formdesk(*home, "", "extract -j 8 " + files);
  EXPECT_EQ(one.code, 1);
  EXPECT_EQ(one.out, many.out);
  EXPECT_EQ(fixtures::occurrences(one.out, "file,edition,"), 1u);
  EXPECT_EQ(one.out.rfind("file,edition,completion_code_present,completion_code_right,protection_as_expected,", 0), 0u);
  // Header and three rows; the general copy's two-paragraph texts are quoted.
  std::vector<std::string> starts;
  for (const fs::path& f : {general_copy, forms / "letter.docx", special_copy})
    starts.push_back("\r\n" + f.string() + ",");
  std::size_t at = 0;
  for (const std::string& s : starts) {
    const auto found = one.out.find(s, at);
    ASSERT_NE(found, std::string::npos) << s;
    at = found + 1;
  }
  EXPECT_EQ(fixtures::occurrences(one.out, "\"以第一作者在《微生物学报》发表论文三篇。\r获国家发明专利授权一项（肠道菌群代谢物检测方法）。\""), 1u);
}

TEST_F(Extract, UsageErrors) {
  for (const char* args : {"extract", "extract --format xml x.docx", "extract -j 0 x.docx", "extract -j", "extract --bogus x"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(host_test::run_formdesk(*home, "", args).code, 2);
  }
}

// A row as CSV writes it: separators, quotes and line ends quoted, a text
// a spreadsheet would take for a formula made plain text.
TEST(ExtractRow, CsvQuotesAndDisarmsFormulas) {
  using host::extract::ApplicationRow;
  const host::extract::EditionTable& special = host::extract::edition_tables()[0];
  ApplicationRow row;
  row.file = "a,b.docx";
  row.edition = &special;
  row.completion_code_present = row.completion_code_right = row.protection_as_expected = true;
  const std::pair<std::u16string, std::string> cases[] = {
      {u"林书远", "林书远"},         {u"他说\"好\"", "\"他说\"\"好\"\"\""},
      {u"=1+2", "'=1+2"},           {u"-3", "'-3"},
      {u"@SUM(A1)", "'@SUM(A1)"},   {u"a\rb", "\"a\rb\""},
      {u"=A1,B1", "\"'=A1,B1\""},
  };
  for (const auto& [value, written] : cases) {
    row.values.assign(1, value);
    const std::string line = host::extract::row_line(host::extract::Format::csv, row);
    EXPECT_EQ(line.rfind("\"a,b.docx\",special,true,true,true," + written + ",", 0), 0u) << line;
    // JSON Lines keeps the text as it is.
    const json j = json::parse(host::extract::row_line(host::extract::Format::json_lines, row));
    EXPECT_EQ(j.at("S_3001_1 一级学科"), text::to_utf8(value));
  }
}

}  // namespace
