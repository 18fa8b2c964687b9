#include "platform/data/connection_text.h"

#include <gtest/gtest.h>

using data::ConnectionText;

TEST(ConnectionText, FindsValuesWhateverTheSpacingCaseAndContent) {
  struct Case {
    const char16_t* text;
    const char16_t* key;
    const char16_t* value;
  };
  const Case cases[] = {
      {u"Provider = SQLCipher;Data Source=/a/Info_DB.dat;User ID=Admin;Password=pw", u"provider", u"SQLCipher"},
      {u"Provider = SQLCipher;Data Source=/a/Info_DB.dat;User ID=Admin;Password=pw", u"DATA SOURCE",
       u"/a/Info_DB.dat"},
      {u"dbq=/a/测试库.dat;driver={SQLCipher};uid=admin;pwd=1234;", u"driver", u"SQLCipher"},
      {u"dbq=/a/测试库.dat;driver={SQLCipher};uid=admin;pwd=1234;", u"pwd", u"1234"},
      {u"Password=a=b==c;x=1", u"password", u"a=b==c"},             // '=' inside a value
      {u"driver={odd;name}}x};server=s", u"driver", u"odd;name}x"},  // ';' and "}}" inside braces
      {u"junk;;  key = v ;", u"key", u"v"},                          // parts without '=' are skipped
  };
  for (const Case& c : cases) {
    const auto v = ConnectionText(c.text).value({c.key});
    ASSERT_TRUE(v.has_value()) << text::to_utf8(c.text);
    EXPECT_EQ(*v, c.value) << text::to_utf8(c.text);
  }
  EXPECT_FALSE(ConnectionText(u"a=1").value({u"b"}).has_value());
}

TEST(ConnectionText, SecretsAreScrubbedFromMessages) {
  const ConnectionText c(u"driver={x};uid=u;pwd=SECRET_ONE;Password=two;server=h");
  const auto secrets = c.secrets();
  EXPECT_EQ(data::scrub(u"login u with SECRET_ONE failed (two)", secrets), u"login u with *** failed (***)");
}
