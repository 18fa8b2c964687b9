// The special edition's check never changes the protection.

#include "tests/check/check_fixture.h"

using namespace check_test;

TEST_F(CheckData, SpecialEditionNeverTouchesTheProtection) {
  open_filled();
  doc->unprotect(password());
  happened.clear();
  EXPECT_TRUE(check());
  EXPECT_EQ(happened, Happened{});
  EXPECT_EQ(doc->protection_type(), document::no_protection);
}
