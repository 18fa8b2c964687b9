// The general edition's protection bracket around its free-text areas.

#include "tests/check/check_fixture.h"

using namespace check_test;

TEST_F(CheckData, GeneralEditionProtectsAnUnprotectedCompleteForm) {
  open_filled();
  doc->unprotect(password());
  happened.clear();
  EXPECT_TRUE(check());
  EXPECT_EQ(happened, Happened{"protected"});
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(CheckData, GeneralEditionsBracketClosesAfterAFailedFreeTextArea) {
  open_filled();
  change({holds(u"S_3072", u""), holds(u"S_5002", u""), shows(u"SBXM_ZN", marker)});
  kit.clear_log();
  EXPECT_FALSE(check());
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写曾获得的研究成果！"});
  EXPECT_EQ(happened, (Happened{"unprotected", "goto S_3072", "protected"}));

  // An area missing before the bracket: the bracket is skipped whole.
  change({shows(u"lblJL_32", marker)});
  kit.clear_log();
  EXPECT_FALSE(check());
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写主要研究工作经历！"});
  EXPECT_EQ(happened, Happened{"goto WP_7"});
}
