// The final copy from the applicant's side, on this edition's filled
// template: WJBF proposes a place, checks it, marks, protects, saves and
// closes the form, copies it and opens the copy; BHCL converts, protects for
// comments only, saves and closes the copy, saves its PDF and asks to print.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "core/edition.h"
#include "macroform/entry_marker.h"
#include "finalcopy/conversion_steps.h"
#include "finalcopy/macro_warning.h"
#include "finalcopy/wjbf.h"
#include "platform/ui/accessible_names.h"
#include "tests/finalcopy/final_copy_fixture.h"
#include "tests/fixtures/file_size_limit.h"

using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using finalcopy_test::fs::path;
namespace fs = std::filesystem;

namespace {

const bool general = core::edition().kind == core::Edition::general;

class FinalCopy : public finalcopy_test::FinalCopyTest {};
using finalcopy_test::plain;
using finalcopy_test::utf8;


}  // namespace

TEST_F(FinalCopy, TheDialogProposesTheFormsFolderAndNameAndChangesNothingWhenCancelled) {
  struct Case {
    const char* what;
    std::vector<Action> actions;
  } cases[] = {
      {"取消", {Action::look(), Action::click(u"Command2")}},
      {"close box", {Action::look(), Action::close()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_form();
    run(c.actions);
    EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, u"文件保护");
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"Text1"), u"[disabled] " + text::from_utf8(folder.path().string()) + u"/");
    EXPECT_EQ(look.value_of(u"Text2"), text::from_utf8(file.stem().string()) + u"(张三-2024001)");
    EXPECT_EQ(look.value_of(u"Label1"), text::Text(u"文件路径："));
    EXPECT_EQ(look.value_of(u"Label2"), text::Text(u"文件名称："));
    EXPECT_EQ(look.value_of(u"Command3"), text::Text(u"…"));
    EXPECT_EQ(look.value_of(u"Command1"), text::Text(u"确定"));
    EXPECT_EQ(look.value_of(u"Command2"), text::Text(u"取消"));
    EXPECT_EQ(happened, Happened{});
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(read_file(), file_bytes_at_open);
    EXPECT_TRUE(open_in_word(file));
    EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
    EXPECT_FALSE(fs::exists(default_copy()));
    kit.clear_log();
    document::Application::instance().close_all();
  }
}

// By keyboard: Enter makes the copy, Tab reaches the browse button and the
// name; a screen reader hears what each control is for.
TEST(Wjbf, EveryControlIsNamedAndEnterMakesTheCopy) {
  finalcopy::WJBF wjbf;
  EXPECT_EQ(wjbf.default_button(), &wjbf.Command1);
  EXPECT_FALSE(wjbf.Text1.enabled());
  const std::pair<ui::Control*, const char16_t*> names[] = {
      {&wjbf.Text1, u"文件路径"}, {&wjbf.Command3, u"选择文件路径"}, {&wjbf.Text2, u"文件名称"},
      {&wjbf.Command1, u"确定"},  {&wjbf.Command2, u"取消"}};
  for (auto [control, name] : names) EXPECT_EQ(ui::accessible_name(wjbf, *control), text::Text(name)) << utf8(control->name());
  std::vector<ui::Control*> order = wjbf.layout().controls_in_order();
  std::erase_if(order, [](ui::Control* c) { return !c->takes_focus() || !c->enabled(); });
  EXPECT_EQ(order, (std::vector<ui::Control*>{&wjbf.Command3, &wjbf.Text2, &wjbf.Command1, &wjbf.Command2}));
}

TEST_F(FinalCopy, AnEmptyFolderOrNameIsRefusedAndTheFormStaysAsItWas) {
  struct Case {
    const char* what;
    std::vector<Action> actions;
    const char* message;
    const char16_t* focus;
  } cases[] = {
      // A cancelled browse clears the proposed folder.
      {"browse cancelled", {Action::click(u"Command3"), Action::cancel_folder(), Action::click(u"Command1")},
       "请选择文件路径！", u"Command3"},
      {"blank name", {Action::type(u"Text2", u"   "), Action::click(u"Command1")}, "请填写文件名称！", u"Text2"},
      {"both", {Action::click(u"Command3"), Action::cancel_folder(), Action::type(u"Text2", u""), Action::click(u"Command1")},
       "请选择文件路径！", u"Command3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_form();
    kit.clear_log();
    run(c.actions);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(kit.events(Event::Kind::message).at(0).title, u"提示");
    EXPECT_EQ(kit.focus_moves(), std::vector<text::Text>{c.focus});
    EXPECT_EQ(happened, Happened{});
    EXPECT_EQ(read_file(), file_bytes_at_open);
    EXPECT_TRUE(open_in_word(file));
    document::Application::instance().close_all();
  }
}

TEST_F(FinalCopy, OkMakesTheConvertedCopyAndLeavesTheFormWithWjbfsOwnWritesAlone) {
  open_form();
  run({Action::click(u"Command1"), Action::answer_no()});

  // The form: marked, protected, saved, closed, in that order.
  EXPECT_EQ(happened, (Happened{"unprotected", "bookmark JCH=" + utf8(finalcopy::macro_warning_text()),
                                "bookmark S_3003=1", "protected", "saved", "closed"}));
  const path copy = default_copy();
  EXPECT_EQ(messages(), std::vector<std::string>{prompt_for(copy.stem().string())});
  const Event question = kit.events(Event::Kind::message).at(0);
  EXPECT_EQ(question.title, u"提示");
  EXPECT_EQ(question.buttons, u"yes_no");
  EXPECT_TRUE(document::Application::instance().documents().empty());  // the copy is closed too

  // The form on disk: what WJBF wrote, and nothing else changed.
  auto form = document::Document::open(file);
  EXPECT_EQ(form->bookmark_text(u"JCH"), finalcopy::macro_warning_text());
  EXPECT_EQ(plain(form->bookmark_text(u"S_3003")), "1");
  EXPECT_EQ(form->protection_type(), document::allow_only_form_fields);
  for (const auto& [name, value] : filled.texts) {
    if (name == u"S_3003") continue;  // WJBF's own write
    EXPECT_EQ(plain(form->bookmark_text(name)), utf8(value)) << utf8(name);
  }
  for (const auto& [name, value] : filled.captions) EXPECT_EQ(form->control_caption(name), value) << utf8(name);
  for (const auto& [name, ticked] : filled.ticks) EXPECT_EQ(form->checkbox_value(name), ticked) << utf8(name);

  // The copy: every step written, the controls it read taken out (each value
  // shows once, in its bookmark).
  auto converted = document::Document::open(copy);
  for (const finalcopy::ConversionStep& step : finalcopy::conversion_steps()) {
    using Kind = finalcopy::ConversionStep::Kind;
    SCOPED_TRACE(utf8(step.bookmark));
    const std::string written = plain(converted->bookmark_text(step.bookmark));
    switch (step.kind) {
      case Kind::copy: EXPECT_EQ(written, utf8(fixtures::filled_caption(step.source))); break;
      case Kind::mark: EXPECT_EQ(written, filled.ticks.at(step.source) ? "√" : ""); break;
      case Kind::rewrite: EXPECT_EQ(written, plain(filled.texts.at(step.bookmark))); break;
      case Kind::completion_code: EXPECT_EQ(written, utf8(completion_code())); break;
      case Kind::emptied: EXPECT_EQ(written, ""); break;
    }
  }
  EXPECT_EQ(converted->bookmark_text(u"JCH"), u"");
  for (const finalcopy::ConversionStep& step : finalcopy::conversion_steps())
    if (step.source) EXPECT_FALSE(converted->has_control(step.source)) << utf8(step.source);
  EXPECT_EQ(converted->protection_type(), document::allow_only_comments);
  const std::string settings = fixtures::read_part(copy, "word/settings.xml");
  EXPECT_NE(settings.find("w:edit=\"comments\""), std::string::npos) << settings;
  EXPECT_NE(settings.find("w:enforcement=\"1\""), std::string::npos) << settings;
  converted->unprotect(password());  // with the edition's password

  // Its PDF beside it, said in the status line; ready, not printed.
  const path pdf = folder.path() / (copy.stem().string() + ".pdf");
  ASSERT_EQ(printing.pdfs.size(), 1u);
  EXPECT_EQ(printing.pdfs[0].first, copy);
  EXPECT_EQ(printing.pdfs[0].second, pdf);
  std::vector<text::Text> status;
  for (const Event& e : kit.events(Event::Kind::status)) status.push_back(e.text);
  EXPECT_EQ(status, (std::vector<text::Text>{u"正在生成PDF……", u"已另存为PDF：" + text::from_utf8(pdf.string())}));
  EXPECT_EQ(printing.ready, std::vector<path>{copy});
  EXPECT_TRUE(printing.printed.empty());
}

TEST_F(FinalCopy, YesPrintsTheCopyUnderTheFolderAndNameTheApplicantConfirmed) {
  open_form();
  const path chosen = folder.path() / "打印稿";
  fs::create_directories(chosen);
  run({Action::click(u"Command3"), Action::choose_folder(text::from_utf8(chosen.string())),
       Action::type(u"Text2", u" 申请书.doc "), Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(kit.events(Event::Kind::folder).at(0).title, u"请选择源文件夹路径：");
  const path copy = chosen / "申请书.docx";
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(messages(), std::vector<std::string>{prompt_for("申请书")});
  EXPECT_EQ(printing.ready, std::vector<path>{copy});
  EXPECT_EQ(printing.printed, std::vector<path>{copy});
  EXPECT_EQ(printing.pdfs.at(0).second, chosen / "申请书.pdf");
  EXPECT_EQ(document::Document::open(copy)->protection_type(), document::allow_only_comments);
}

TEST_F(FinalCopy, AnExistingCopyIsReplacedWithoutAsking) {
  open_form();
  { std::ofstream(default_copy()) << "an older copy"; }
  run({Action::click(u"Command1"), Action::answer_no()});
  EXPECT_EQ(messages(), std::vector<std::string>{prompt_for(default_copy().stem().string())});
  EXPECT_EQ(document::Document::open(default_copy())->bookmark_text(u"SBM"), completion_code());
}

TEST_F(FinalCopy, S3003SaysWhetherACrossDisciplineWasChosen) {
  struct Case {
    const char16_t* caption;  // nullptr: the form has no lab_3004_1
    const char* flag;
  } cases[] = {
      {macroform::entry_marker, "2"},
      {u"", "2"},
      {u"计算机科学与技术", "1"},
      {nullptr, "1"},  // a caption that cannot be read counts as chosen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption ? utf8(c.caption) : "missing");
    open_form(c.caption ? nullptr : "lab_3004_1");
    if (c.caption) doc->set_control_caption(u"lab_3004_1", c.caption);
    happened.clear();
    run({Action::click(u"Command1"), Action::answer_no()});
    ASSERT_GE(happened.size(), 3u);
    EXPECT_EQ(happened[2], std::string("bookmark S_3003=") + c.flag);
    EXPECT_EQ(plain(document::Document::open(file)->bookmark_text(u"S_3003")), c.flag);
    document::Application::instance().close_all();
    kit.clear_log();
    printing.pdfs.clear();
  }
}

// A form whose save fails is never closed: what the applicant typed stays
// in it, nothing is copied, and the one message says why. The host's way
// of filling a read-only form (its saves kept in memory) counts as failed.
TEST_F(FinalCopy, AFormThatCannotBeSavedStaysOpenAndNothingIsCopied) {
  for (const bool kept_in_memory : {false, true}) {
    SCOPED_TRACE(kept_in_memory ? "saves kept in memory" : "save refused");
    file = folder.path() / dialogs_test::form_template().filename();
    fs::remove(file);
    open_form();
    document::Application::instance().close_all();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    open_file();
    doc->keep_saves_in_memory_when_read_only(kept_in_memory);
    doc->set_control_caption(u"lblName", u"刚输入的姓名");
    happened.clear();
    kit.clear_log();
    run({Action::click(u"Command1"), Action::answer_no()});

    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("备份失败！(原因：")) << shown[0];
    EXPECT_NE(shown[0].find("是只读的"), std::string::npos) << shown[0];
    EXPECT_TRUE(shown[0].ends_with(")")) << shown[0];
    EXPECT_TRUE(open_in_word(file));
    EXPECT_EQ(doc->control_caption(u"lblName"), u"刚输入的姓名");
    EXPECT_EQ(std::count(happened.begin(), happened.end(), "closed"), 0);
    EXPECT_FALSE(fs::exists(default_copy()));
    EXPECT_TRUE(printing.pdfs.empty());
    EXPECT_TRUE(kit.events(Event::Kind::form_closed).size() == 1u);  // WJBF unloaded all the same
    document::Application::instance().close_all();
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST_F(FinalCopy, AFailedCopyOpensNothingAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<std::vector<Action>(const path& form)> actions;
    const char* reason;
  } cases[] = {
      {"a folder that is not there",
       [](const path& form) {
         return std::vector<Action>{Action::click(u"Command3"),
                                    Action::choose_folder(text::from_utf8((form.parent_path() / "不存在").string())),
                                    Action::click(u"Command1")};
       },
       "文件或文件夹不存在"},
      // The form's own name in its own folder: the form is never its copy.
      {"the form itself",
       [](const path& form) {
         return std::vector<Action>{Action::type(u"Text2", text::from_utf8(form.stem().string())),
                                    Action::click(u"Command1")};
       },
       "复制的目标就是表单本身"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_form();
    kit.clear_log();
    run(c.actions(file));
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("备份失败！(原因：")) << shown[0];
    EXPECT_NE(shown[0].find(c.reason), std::string::npos) << shown[0];
    // The form was saved and closed first; no other file was opened.
    EXPECT_TRUE(document::Application::instance().documents().empty());
    auto form = document::Document::open(file);
    EXPECT_EQ(form->bookmark_text(u"JCH"), finalcopy::macro_warning_text());
    EXPECT_EQ(form->protection_type(), document::allow_only_form_fields);
    EXPECT_EQ(form->control_caption(u"lblUserName"), fixtures::filled_caption(u"lblUserName"));
    EXPECT_TRUE(printing.pdfs.empty());
  }
}

TEST_F(FinalCopy, APdfThatCannotBeMadeIsSaidOnceAndTheRestGoesOn) {
  open_form();
  printing.pdf_fails = u"没有安装 LibreOffice（找不到 soffice），不能把文档转换为 PDF";
  run({Action::click(u"Command1"), Action::answer_ok(), Action::answer_yes()});
  EXPECT_EQ(messages(), (std::vector<std::string>{"未能生成PDF：没有安装 LibreOffice（找不到 soffice），不能把文档转换为 PDF",
                                                  prompt_for(default_copy().stem().string())}));
  EXPECT_EQ(kit.events(Event::Kind::message).at(0).title, u"提示");
  EXPECT_EQ(kit.events(Event::Kind::message).at(0).buttons, u"ok");
  EXPECT_TRUE(document::Application::instance().documents().empty());
  EXPECT_EQ(document::Document::open(default_copy())->protection_type(), document::allow_only_comments);
  EXPECT_EQ(printing.printed, std::vector<path>{default_copy()});
}

TEST_F(FinalCopy, APdfOfTheCopysNameIsReplacedOnlyWhenTheApplicantSaysYes) {
  struct Case {
    const char* what;
    Action answer;
    bool replaced;
  } cases[] = {{"Yes", Action::answer_yes(), true}, {"No", Action::answer_no(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_form();
    kit.clear_log();
    printing.pdfs.clear();
    const path pdf = folder.path() / (default_copy().stem().string() + ".pdf");
    { std::ofstream(pdf) << "the applicant's own"; }
    run({Action::click(u"Command1"), c.answer, Action::answer_no()});
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "文件“" + pdf.string() + "”已存在，要用新生成的PDF替换它吗？");
    EXPECT_EQ(kit.events(Event::Kind::message).at(0).buttons, u"yes_no");
    EXPECT_EQ(shown[1], prompt_for(default_copy().stem().string()));
    EXPECT_EQ(printing.pdfs.size(), c.replaced ? 1u : 0u);
    EXPECT_EQ(fixtures::read_file(pdf) == "the applicant's own", !c.replaced);
    EXPECT_EQ(kit.events(Event::Kind::status).back().text,
              (c.replaced ? u"已另存为PDF：" : u"未生成PDF：保留了原有的文件 ") + text::from_utf8(pdf.string()));
    fs::remove(pdf);
  }

  // A link there is never written through.
  open_form();
  kit.clear_log();
  printing.pdfs.clear();
  const path pdf = folder.path() / (default_copy().stem().string() + ".pdf");
  const path victim = folder.path() / "victim.txt";
  { std::ofstream(victim) << "elsewhere"; }
  fs::create_symlink(victim, pdf);
  run({Action::click(u"Command1"), Action::answer_ok(), Action::answer_no()});
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0], "未能生成PDF：" + pdf.string() + " 是一个符号链接，不会写入它指向的文件");
  EXPECT_TRUE(printing.pdfs.empty());
  EXPECT_EQ(fixtures::read_file(victim), "elsewhere");
}

// The name is checked before anything is written: a name that would put
// the copy elsewhere or hide what it is, one too long for the copy's files,
// and a symbolic link standing at the copy's name are refused, and the
// focus goes back to the name.
TEST_F(FinalCopy, ANameThatWouldWriteElsewhereIsRefusedBeforeTheFormIsTouched) {
  const std::u16string too_long = std::u16string(78, u'申') + u"ab";  // 236 bytes
  struct Case {
    const char* what;
    std::u16string typed;  // empty: the proposed name
    const char* message;
  } cases[] = {
      {"a folder up", u"a/../../x", "文件名称中不能有“/”！"},
      {"two dots", u"x..y", "文件名称中不能有“..”！"},
      {"a line break", u"申请书\n", "文件名称中不能有控制字符或改变文字方向的字符！"},
      {"an escape", u"申请书\x1b[8m", "文件名称中不能有控制字符或改变文字方向的字符！"},
      {"right to left", u"\u202Excod.docx", "文件名称中不能有控制字符或改变文字方向的字符！"},
      {"too long", too_long, "文件名称太长！（最多 235 个字节，一个汉字占 3 个字节）"},
      {"a link at the copy's name", u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open_form();
    const path outside = folder.path().parent_path() / (folder.path().filename().string() + "-outside");
    fs::create_directories(outside);
    { std::ofstream(outside / "victim.txt") << "victim"; }
    fs::remove(default_copy());
    if (!c.message) fs::create_symlink(outside / "victim.txt", default_copy());
    const std::set<path> before = [&] {
      std::set<path> in;
      for (const auto& e : fs::directory_iterator(folder.path())) in.insert(e.path());
      return in;
    }();
    kit.clear_log();
    std::vector<Action> actions;
    if (!c.typed.empty()) actions.push_back(Action::type(u"Text2", c.typed));
    actions.push_back(Action::click(u"Command1"));
    run(actions);

    const std::string expected =
        c.message ? std::string(c.message)
                  : "文件夹中的“" + default_copy().filename().string() +
                        "”是一个符号链接，副本不会写入它所指向的文件，请换一个文件名称！";
    EXPECT_EQ(messages(), std::vector<std::string>{expected});
    EXPECT_EQ(kit.focus_moves(), std::vector<text::Text>{u"Text2"});
    EXPECT_EQ(happened, Happened{});
    EXPECT_EQ(read_file(), file_bytes_at_open);
    EXPECT_TRUE(open_in_word(file));
    std::set<path> after;
    for (const auto& e : fs::directory_iterator(folder.path())) after.insert(e.path());
    EXPECT_EQ(after, before);
    EXPECT_EQ(fixtures::read_file(outside / "victim.txt"), "victim");
    fs::remove(default_copy());
    fs::remove_all(outside);
    document::Application::instance().close_all();
  }
}

// The applicant's name and identifier go into the proposed name without
// what would take the copy elsewhere: OK makes it beside the form.
TEST_F(FinalCopy, AHostileApplicantNameStillGivesACopyBesideTheForm) {
  open_form();
  text::Text fp = text::from_utf8(file.string()), fn = doc->name(), name = u"a/../../x", id = u"1\n\u202E2";
  automation::make_object<core::Sys_ConnDb>()->Set_Wfile(fp, fn, name, id);
  run({Action::click(u"Command1"), Action::answer_no()});
  const path copy = folder.path() / (file.stem().string() + "(a_____x-1__2).docx");
  EXPECT_EQ(messages(), std::vector<std::string>{prompt_for(copy.stem().string())});
  EXPECT_EQ(document::Document::open(copy)->protection_type(), document::allow_only_comments);
}

// A name at the longest the copy allows: every file the final copy makes
// beside it (temporaries, lock files) fits, and none is left.
TEST_F(FinalCopy, TheLongestNameGivesAWholeCopyAndLeavesNothingElse) {
  open_form();
  const std::u16string longest = std::u16string(78, u'申') + u"a";  // 235 bytes
  run({Action::type(u"Text2", longest), Action::click(u"Command1"), Action::answer_no()});
  const path copy = folder.path() / (text::to_utf8(longest) + ".docx");
  EXPECT_EQ(messages(), std::vector<std::string>{prompt_for(text::to_utf8(longest))});
  EXPECT_EQ(document::Document::open(copy)->protection_type(), document::allow_only_comments);
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder.path())) names.insert(e.path().filename().string());
  EXPECT_EQ(names.count(copy.filename().string()), 1u);
  for (const std::string& name : names)
    EXPECT_FALSE(name.starts_with(".~") || name.find("未完成") != std::string::npos) << name;
}

// The disk fills between the copy and its conversion: the conversion's save
// fails, nothing has the final copy's name, and the message says where the
// unfinished copy is.
TEST_F(FinalCopy, ADiskFullBeforeTheConversionIsSavedLeavesNoFinalCopy) {
  open_form();
  kit.clear_log();
  printing.pdfs.clear();
  // WJBF has made the copy and opens it for the conversion: from then on
  // nothing more can be written.
  std::optional<fixtures::FileSizeLimit> full;
  document::Application::instance().set_opener([&](const fs::path& opened) {
    auto copy = document::Document::open(opened);
    if (opened == unfinished_copy()) full.emplace(0);
    return copy;
  });
  run({Action::click(u"Command1"), Action::answer_ok()});
  full.reset();
  document::Application::instance().set_opener({});

  const auto shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].starts_with("处理失败！（原因：")) << shown[0];
  EXPECT_NE(shown[0].find("文件过大"), std::string::npos) << shown[0];
  EXPECT_TRUE(shown[0].ends_with("）\n没有完成的副本是“" + unfinished_copy().string() + "”，它不是最终的副本。"))
      << shown[0];
  EXPECT_FALSE(fs::exists(default_copy()));
  ASSERT_TRUE(open_in_word(unfinished_copy()));
  // On disk it is the form as WJBF left it: not converted.
  EXPECT_EQ(document::Document::open(unfinished_copy())->bookmark_text(u"JCH"), finalcopy::macro_warning_text());
  EXPECT_TRUE(printing.pdfs.empty());
}
