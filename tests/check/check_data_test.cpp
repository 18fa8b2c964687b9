// Check_data on this edition's template, filled in through the document
// layer: every area's pass and fail, the order in which missing areas are
// reported, and controls or way-points missing from the form.

#include "tests/check/check_fixture.h"

using namespace check_test;

namespace {

struct Case {
  std::vector<Change> changes;
  const char16_t* message;  // nullptr: the form passes
  const char* jump;
};

// The areas of the edition in table order, each missing (and, where the
// rule allows, present) in the ways that matter.
std::vector<Case> cases() {
  std::vector<Case> c = {
      {{shows(u"lab_3001_1", marker)}, u"请选择投送的一级学科！", "WP_1"},
      {{shows(u"lab_3001_1", u"")}, u"请选择投送的一级学科！", "WP_1"},
      {{shows(u"Label_3001", u"")}, u"请选择投送的一级学科！", "WP_1"},
      {{shows(u"Label_3001", marker)}, nullptr, ""},  // only the name is tested against the marker
      {{shows(u"lblUserName", marker)}, u"请填写申请者信息！", "WP_3"},
      {{shows(u"lblUserName", u"")}, u"请填写申请者信息！", "WP_3"},
      {{shows(u"lblUserName", u" ")}, nullptr, ""},  // nothing is trimmed
      {{shows(u"lblName", marker)}, u"请填写基本信息！", "WP_4"},
      {{shows(u"lblName", u"")}, u"请填写基本信息！", "WP_4"},
      {{shows(u"SBXM_ZN", marker)}, u"请填写申报项目信息！", general ? "WP_8" : "WP_11"},
      {{shows(u"SBXM_ZN", u"")}, u"请填写申报项目信息！", general ? "WP_8" : "WP_11"},
  };
  if (!general) {
    c.insert(c.end(), {
        {{shows(u"lblXL_3019", marker)}, u"请填写主要学习经历！", "WP_5"},
        {{shows(u"lblXL_3019", u"")}, u"请填写主要学习经历！", "WP_5"},
        {{shows(u"lblGZJL_3069", marker)}, u"请填写主要研究工作经历！", "WP_6"},
        {{shows(u"lblGZJL_3069", u"")}, nullptr, ""},  // the one caption that may be empty
    });
    return c;
  }
  c.insert(c.end(), {
      {{unticked(u"lab_3006_1"), unticked(u"lab_3006_2")}, u"请选择是否涉密！", "WP_2"},
      {{unticked(u"lab_3006_1"), ticked(u"lab_3006_2")}, nullptr, ""},
      {{unticked(u"ckbLDZ"), unticked(u"ckbGZZ")}, u"请填写博士后招收类型！", "WP_5"},
      {{unticked(u"ckbLDZ"), ticked(u"ckbGZZ")}, nullptr, ""},
      {{shows(u"lbl_3016", marker), shows(u"lbl_3018", marker)}, u"请填写博士后招收类型！", "WP_5"},
      {{shows(u"lbl_3018", marker)}, nullptr, ""},
      {{shows(u"lbl_3016", u""), shows(u"lbl_3018", u"")}, nullptr, ""},  // empty is not the marker
      {{shows(u"lblXWQK", marker)}, u"请填写学位情况！", "WP_6"},
      {{shows(u"lblXWQK", u"")}, u"请填写学位情况！", "WP_6"},
      {{shows(u"lblJL_32", marker)}, u"请填写主要研究工作经历！", "WP_7"},
      {{shows(u"lblJL_32", u"")}, u"请填写主要研究工作经历！", "WP_7"},
      {{holds(u"S_3072", u"")}, u"请填写曾获得的研究成果！", "S_3072"},
      {{holds(u"S_3072", u"   ")}, u"请填写曾获得的研究成果！", "S_3072"},  // GetBookMark trims
      {{holds(u"S_5001", u"")}, u"请填写合作导师对申报人和申报项目的评价！", "S_5001"},
      {{holds(u"S_5002", u"")}, u"请填写同行专家对申报人和申报项目的评价！", "S_5002"},
  });
  return c;
}

}  // namespace

TEST_F(CheckData, AFilledFormPassesWithoutAWordOrAMoveAndIsLeftAsItWas) {
  open_filled();
  const std::string bytes = read_file();
  EXPECT_TRUE(check());
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(selection(), "");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_FALSE(doc->unsaved().content);
  EXPECT_EQ(read_file(), bytes);
  if (general) EXPECT_EQ(happened, (Happened{"unprotected", "protected"}));  // the bracket around 9 to 11
  else EXPECT_EQ(happened, Happened{});
}

TEST_F(CheckData, EachAreaPassesOrFailsWithItsMessageAndJump) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(text::to_utf8(c.changes[0].name) + "=" + text::to_utf8(c.changes[0].value));
    open_filled();
    change(c.changes);
    kit.clear_log();
    EXPECT_EQ(check(), c.message == nullptr);
    EXPECT_EQ(kit.message_texts(), c.message ? Texts{c.message} : Texts{});
    if (c.message) {
      const auto boxes = kit.events(ui::script::Event::Kind::message);
      EXPECT_EQ(boxes.at(0).title, u"提示");
      EXPECT_EQ(boxes.at(0).buttons, u"ok");
    }
    EXPECT_EQ(selection(), c.jump);
    EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
    document::Application::instance().close_all();
  }
}

// From the empty template: each call names the first missing area; once
// it is filled, the next call names the next one, until the form passes.
TEST_F(CheckData, MissingAreasAreReportedOneByOneInTableOrder) {
  file = folder.path() / dialogs_test::form_template().filename();
  fs::copy_file(dialogs_test::form_template(), file);
  open_file();
  struct Step {
    std::vector<Change> fill;
    const char16_t* message;
    const char* jump;
  };
  std::vector<Step> steps = {
      {{shows(u"lab_3001_1", u"计算机科学与技术"), shows(u"Label_3001", u"0812")}, u"请选择投送的一级学科！",
       "WP_1"},
  };
  if (general) steps.push_back({{ticked(u"lab_3006_2")}, u"请选择是否涉密！", "WP_2"});
  steps.push_back({{shows(u"lblUserName", u"张三")}, u"请填写申请者信息！", "WP_3"});
  steps.push_back({{shows(u"lblName", u"张三")}, u"请填写基本信息！", "WP_4"});
  if (general) {
    steps.push_back({{ticked(u"ckbLDZ")}, u"请填写博士后招收类型！", "WP_5"});
    steps.push_back({{shows(u"lbl_3016", u"某大学")}, u"请填写博士后招收类型！", "WP_5"});
    steps.push_back({{shows(u"lblXWQK", u"博士")}, u"请填写学位情况！", "WP_6"});
    steps.push_back({{shows(u"lblJL_32", u"2001-09 至 2004-07")}, u"请填写主要研究工作经历！", "WP_7"});
    steps.push_back({{holds(u"S_3072", u"论文三篇")}, u"请填写曾获得的研究成果！", "S_3072"});
    steps.push_back({{holds(u"S_5001", u"优秀")}, u"请填写合作导师对申报人和申报项目的评价！", "S_5001"});
    steps.push_back({{holds(u"S_5002", u"良好")}, u"请填写同行专家对申报人和申报项目的评价！", "S_5002"});
  } else {
    steps.push_back({{shows(u"lblXL_3019", u"1998-09 至 2002-07")}, u"请填写主要学习经历！", "WP_5"});
    steps.push_back({{shows(u"lblGZJL_3069", u"2002-09 至 2004-07")}, u"请填写主要研究工作经历！", "WP_6"});
  }
  steps.push_back({{shows(u"SBXM_ZN", u"某项目")}, u"请填写申报项目信息！", general ? "WP_8" : "WP_11"});

  for (const Step& step : steps) {
    SCOPED_TRACE(text::to_utf8(step.message));
    kit.clear_log();
    EXPECT_FALSE(check());
    EXPECT_EQ(kit.message_texts(), Texts{step.message});
    EXPECT_EQ(selection(), step.jump);
    change(step.fill);
  }
  kit.clear_log();
  EXPECT_TRUE(check());
  EXPECT_TRUE(kit.message_texts().empty());
}

// A control the form lacks counts as a missing area, and is reported even
// after an earlier area was: its reading fails, so its check fires.
TEST_F(CheckData, AMissingControlFailsItsCheckEvenAfterAnEarlierFailure) {
  open_filled("lblName");
  EXPECT_FALSE(check());
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写基本信息！"});
  EXPECT_EQ(selection(), "WP_4");
  document::Application::instance().close_all();

  open_filled("lblName");
  change({shows(u"lab_3001_1", marker)});
  kit.clear_log();
  EXPECT_FALSE(check());
  EXPECT_EQ(kit.message_texts(), (Texts{u"请选择投送的一级学科！", u"请填写基本信息！"}));
  EXPECT_EQ(selection(), "WP_4");
}

TEST_F(CheckData, AMissingWayPointStillTellsTheApplicant) {
  open_filled("WP_4");
  change({shows(u"lblName", marker)});
  kit.clear_log();
  EXPECT_FALSE(check());
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写基本信息！"});
  EXPECT_EQ(selection(), "");  // the jump failed; nothing else did
}


// The selection is at the area before the applicant is told about it.
TEST_F(CheckData, TheJumpComesBeforeTheMessage) {
  open_filled();
  change({shows(u"lblName", marker)});
  kit.clear_log();
  std::vector<std::size_t> messages_at_jump;
  auto& selection = document::Application::instance().selection();
  const int id = selection.add_observer([&](const text::Text&) { messages_at_jump.push_back(kit.message_texts().size()); });
  EXPECT_FALSE(check());
  selection.remove_observer(id);
  EXPECT_EQ(messages_at_jump, std::vector<std::size_t>{0});
  EXPECT_EQ(kit.message_texts().size(), 1u);
}
