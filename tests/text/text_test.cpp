#include "platform/text/text.h"

#include <gtest/gtest.h>

using namespace text;

TEST(Text, Utf8RoundTripKeepsChineseAndAstralCharacters) {
  const std::string s = "录入修改 a\xF0\x9F\x98\x80";
  const Text t = from_utf8(s);
  EXPECT_EQ(t, u"录入修改 a\U0001F600");
  EXPECT_EQ(to_utf8(t), s);
  EXPECT_EQ(from_utf8("\xFF" "a"), u"\uFFFDa");
}

TEST(Text, TrimAndBlankConsiderOnlyTheSpaceCharacter) {
  EXPECT_EQ(trim(u"  abc \r"), u"abc \r");
  EXPECT_EQ(trim(u"\tabc  "), u"\tabc");
  EXPECT_EQ(trim(u"\u3000x\u3000"), u"\u3000x\u3000");
  EXPECT_TRUE(is_blank(u"   "));
  EXPECT_TRUE(is_blank(u""));
  EXPECT_FALSE(is_blank(u" \t "));
}

TEST(Text, RemoveAllAndOneBasedRanges) {
  EXPECT_EQ(remove_all(u"[录入修改]2003-09[录入修改]", u"[录入修改]"), u"2003-09");
  EXPECT_EQ(remove_all(u"aaa", u"aa"), u"a");
  EXPECT_EQ(mid(u"2001-09 至 2004-07", 1, 4), u"2001");
  EXPECT_EQ(mid(u"2001-09 至 2004-07", 6, 2), u"09");
  EXPECT_EQ(mid(u"2001-09 至 2004-07", 11, 4), u"2004");
  EXPECT_EQ(mid(u"2001-09 至 2004-07", 16, 2), u"07");
  EXPECT_EQ(mid(u"2003-09", 11, 4), u"");
  EXPECT_EQ(mid(u"2003-09", 6, 5), u"09");
  EXPECT_EQ(find(u"12 : X : Y", u" : "), 3u);
  EXPECT_EQ(find(u"abc", u"z"), 0u);
}

TEST(Text, NumbersParseStrictly) {
  EXPECT_EQ(number(-42), u"-42");
  EXPECT_EQ(parse_integer(u" 5 "), 5);
  EXPECT_EQ(parse_integer(u"5a"), std::nullopt);
  EXPECT_EQ(parse_integer(u""), std::nullopt);
}
