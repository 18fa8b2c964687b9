// Our like() must answer exactly as the library's own LIKE does; the
// library's three-argument form (with an escape that never occurs) is the
// reference.
#include <gtest/gtest.h>

#include "platform/data/like_match.h"
#include "platform/data/sqlcipher_session.h"
#include "tests/fixtures/scratch_dir.h"

using automation::Variant;

TEST(LikeMatch, AnswersAsTheLibrarysLikeDoes) {
  fixtures::ScratchDir folder;
  data::SqlCipherSession db(text::from_utf8(folder.file("like.dat")), u"k", data::SqlCipherSession::Mode::create_new);
  const char* patterns[] = {"%研究所%", "%O'B%", "%o'b%", "%%", "%", "", "_", "__", "%_%", "a%c", "A_C", "%大学",
                            "北京%", "%第_2%", "%a%b%c%", "%ab%ab%", "abc", "ABC%", "%é%", "%É%", "_é_", "%%x%%"};
  const char* texts[] = {"", "a", "abc", "aXc", "abcabc", "ababab", "中国科学院物理研究所", "北京大学", "L'Oréal",
                         "O'Brien", "上海第12研究所", "é", "xéy", "aabbcc", "ab\nc", "x"};
  for (const char* p : patterns) {
    for (const char* t : texts) {
      const auto row = db.run(u"select like(?, ?), like(?, ?, char(1))",
                              {Variant(text::from_utf8(p)), Variant(text::from_utf8(t)), Variant(text::from_utf8(p)),
                               Variant(text::from_utf8(t))});
      ASSERT_EQ(row.row_count(), 1u);
      EXPECT_EQ(row.at(0, 0).to_i4(), row.at(0, 1).to_i4()) << "'" << t << "' LIKE '" << p << "'";
      EXPECT_EQ(data::like_match(p, t), row.at(0, 1).to_i4() == 1) << "'" << t << "' LIKE '" << p << "'";
    }
  }
  // Null on either side stays null; numbers are compared as their text.
  const auto nulls = db.run(u"select NULL like 'a', 'a' like NULL, 12 like '1_'", {});
  EXPECT_TRUE(nulls.at(0, 0).is_null());
  EXPECT_TRUE(nulls.at(0, 1).is_null());
  EXPECT_EQ(nulls.at(0, 2).to_i4(), 1);
}
