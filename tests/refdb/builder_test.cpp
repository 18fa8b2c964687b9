#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "refdb/reference_tables.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "tools/refdb/csv_reader.h"
#include "tools/refdb/database_builder.h"

using automation::AutomationError;
using automation::make_object;
using automation::Variant;

namespace {

const std::string key = "builder0test0key1";

automation::Ref<data::Connection> open(const std::string& file, const std::string& password) {
  auto c = make_object<data::Connection>();
  c->set_connection_string(text::from_utf8("Provider=SQLCipher;Data Source=" + file + ";Password=" + password));
  c->open();
  return c;
}

std::int32_t count(data::Connection& c, std::string_view table) {
  return c.execute(text::from_utf8("select count(*) from " + std::string(table)))->value(0).to_i4();
}

// Writes the six small seed files into a folder, one of them replaced.
void write_seed(const std::filesystem::path& dir, const std::string& table = "", const std::string& content = "") {
  for (const auto& t : refdb::reference_tables) {
    const std::string name(t.name);
    if (name == table) {
      std::ofstream(dir / (name + ".csv"), std::ios::binary) << content;
    } else {
      std::filesystem::copy_file(std::filesystem::path(FD_TEST_SEED) / (name + ".csv"), dir / (name + ".csv"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace

TEST(ReferenceBuilder, BuildsEveryTableWithTypedColumnsFromTheSeed) {
  fixtures::ScratchDir folder;
  const std::string out = folder.file("lib/Info_DB.dat");
  refdb_tool::build_reference_database(FD_TEST_SEED, key, out);
  auto c = open(out, key);
  const std::pair<const char*, int> expected[] = {{"QVDH_DEPT", 7},   {"QVDH_FOLK", 5},    {"QVDH_NATION", 3},
                                                  {"QVDH_POST", 3},   {"QVDH_SUBJECT", 5}, {"QVDH_ZONENUM", 4}};
  for (const auto& [table, rows] : expected) EXPECT_EQ(count(*c, table), rows) << table;

  // Numeric codes compare as numbers; discipline codes keep their leading zero.
  auto rs = c->execute(u"select DEPTID, DWMC from QVDH_DEPT where DWLX = 3 and DEPTID > 20000 order by DEPTID");
  ASSERT_EQ(rs->record_count(), 2);
  EXPECT_EQ(rs->value(0), Variant(std::int32_t{20001}));
  EXPECT_EQ(rs->value(1).to_text(), u"L'Oréal中国研发中心");
  EXPECT_EQ(c->execute(u"select SUBJECTID from QVDH_SUBJECT where FATHERID = '0101' order by SUBJECTID")
                ->value(0)
                .to_text(),
            u"010101");
  EXPECT_EQ(c->execute(u"select DWMC from QVDH_DEPT where DEPTID = 20002")->value(0).to_text(), u"某某集团, 有限公司");
}

// The name columns sort as a Chinese dictionary does (by pinyin, Chinese
// before Latin), with the statements' own order clauses.
TEST(ReferenceBuilder, NameColumnsSortByPinyin) {
  fixtures::ScratchDir folder;
  const std::string out = folder.file("Info_DB.dat");
  refdb_tool::build_reference_database(FD_TEST_SEED, key, out);
  auto c = open(out, key);
  auto names = [&](const char16_t* sql) {
    std::vector<text::Text> out;
    for (auto rs = c->execute(sql); !rs->eof(); rs->move_next()) out.push_back(rs->value(0).to_text());
    return out;
  };
  EXPECT_EQ(names(u"select ZONENAME from QVDH_ZONENUM where FATHERID='0'   order by ZONENAME"),
            (std::vector<text::Text>{u"安徽省", u"北京市", u"河北省"}));  // code points: 北 安 河
  EXPECT_EQ(names(u"select NATIONNAME from QVDH_NATION where NATIONID>0   order by NATIONNAME"),
            (std::vector<text::Text>{u"美国", u"中国"}));
  EXPECT_EQ(names(u"select FOLKNAME from QVDH_FOLK where FOLKID>0   order by FOLKNAME"),
            (std::vector<text::Text>{u"汉族", u"蒙古族", u"X"}));
  // Only the same text is equal under the collation.
  EXPECT_EQ(names(u"select count(*) from QVDH_FOLK where FOLKNAME = '汉族'"), (std::vector<text::Text>{u"1"}));
}

TEST(ReferenceBuilder, FileDoesNotOpenWithoutTheKey) {
  fixtures::ScratchDir folder;
  const std::string out = folder.file("Info_DB.dat");
  refdb_tool::build_reference_database(FD_TEST_SEED, key, out);
  EXPECT_THROW(open(out, "another0key000000"), AutomationError);
  EXPECT_THROW(open(out, ""), AutomationError);
}

TEST(ReferenceBuilder, MalformedSeedFailsNamingFileAndLineAndLeavesNoFile) {
  struct Case {
    const char* table;
    const char* content;
    const char* message;  // expected ending of "<file>:<line>: ..."
  };
  const Case cases[] = {
      {"QVDH_FOLK", "FOLKID,FOLKNAME\n1,汉族\n2\n", "QVDH_FOLK.csv:3: 1 fields, expected 2"},
      {"QVDH_FOLK", "FOLKID,FOLKNAME\n1,汉族\nx,蒙古族\n", "QVDH_FOLK.csv:3: FOLKID 'x' is not a whole number"},
      {"QVDH_FOLK", "FOLKID,FOLKNAME\n1,汉族\n01,汉\n", "QVDH_FOLK.csv:3: the code FOLKID '01' appears twice"},
      {"QVDH_POST", "POSTID,NAME\n1,教授\n", "QVDH_POST.csv:1: the header must be POSTID, POSTNAME"},
      {"QVDH_POST", "POSTID,POSTNAME\n1,\"教授\n2,讲师\n", "QVDH_POST.csv:2: quoted field is not closed"},
      {"QVDH_POST", "POSTID,POSTNAME\n1,教\"授\n", "QVDH_POST.csv:2: quote inside an unquoted field"},
      {"QVDH_POST", "POSTID,POSTNAME\n1,教授\n\n", "QVDH_POST.csv:3: empty line"},
      {"QVDH_ZONENUM", "ZONEID,ZONENAME,FATHERID\n,北京市,0\n", "QVDH_ZONENUM.csv:2: the code ZONEID is empty"},
  };
  for (const Case& c : cases) {
    fixtures::ScratchDir folder;
    write_seed(folder.path(), c.table, c.content);
    const std::string out = folder.file("Info_DB.dat");
    try {
      refdb_tool::build_reference_database(folder.path().string(), key, out);
      ADD_FAILURE() << c.message;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_EQ(what.find(key), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out + ".partial"));
  }
}

TEST(ReferenceBuilder, QuotedFieldsFollowTheCsvRules) {
  const auto records = refdb_tool::parse_csv("\xEF\xBB\xBF" "a,b\r\n\"x, \"\"y\"\"\",\"two\nlines\"\n3,\n", "t.csv");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].fields, (std::vector<std::string>{"x, \"y\"", "two\nlines"}));
  EXPECT_EQ(records[2].line, 4u);  // the line count goes on after a line break inside quotes
  EXPECT_EQ(records[2].fields, (std::vector<std::string>{"3", ""}));
}

// The shipped databases beside the edition libraries hold exactly the seed.
TEST(ShippedReferenceDatabase, RowCountsMatchTheSeedInBothEditions) {
  for (const auto& t : refdb::reference_tables)
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(FD_SEED_DIR) / (std::string(t.name) + ".csv"))) << t.name;
  const std::pair<const char*, const char*> editions[] = {{FD_KELVANE_REFDB, FD_KELVANE_SETTINGS},
                                                          {FD_TAVRIN_REFDB, FD_TAVRIN_SETTINGS}};
  for (const auto& [file, settings] : editions) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    auto c = open(file, fixtures::sample_setting(settings, "refdb_password"));
    for (const auto& t : refdb::reference_tables) {
      const auto rows = refdb_tool::read_csv((std::filesystem::path(FD_SEED_DIR) / (std::string(t.name) + ".csv")).string());
      EXPECT_EQ(count(*c, t.name), static_cast<std::int32_t>(rows.size() - 1)) << file << " " << t.name;
    }
    // The provinces in the picker's order: 安徽 first, 北京 after it.
    auto rs = c->execute(u"select ZONEID,ZONENAME,FATHERID from QVDH_ZONENUM where FATHERID='0'   order by ZONENAME");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(1).to_text(), u"安徽省") << file;
  }
}
