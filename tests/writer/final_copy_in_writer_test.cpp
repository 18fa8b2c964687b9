// 生成打印稿 in a Writer with windows (on the X server and window manager
// the test runs under), dispatched as the toolbar dispatches it, without
// answers: the user, through Writer's accessibility tree as a screen reader
// goes, chooses the folder in WJBF, confirms, and answers Writer's message
// box that asks whether to print. The copy and Writer's PDF then lie beside
// the form, the PDF's note stays in the form's window, and the final copy
// Writer shows is no form to fill in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessible.hpp>
#include <com/sun/star/accessibility/XAccessibleAction.hpp>
#include <com/sun/star/accessibility/XAccessibleText.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XExtendedToolkit.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XInfobarProvider.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "platform/office/child_process.h"
#include "tests/fixtures/pdf_text.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/writer/extension_commands.h"
#include "tests/writer/writer_windows.h"
#include "writer/uno_text.h"

namespace {

namespace css = com::sun::star;
namespace a11y = css::accessibility;
namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Waits up to `limit` for `done`, polling; whether it came.
bool within(std::chrono::seconds limit, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// What a window shows a screen reader, one entry for each thing in it: its
// text where it has one, else its name.
std::vector<std::string> texts_shown(const writer_test::Accessible& window) {
  std::vector<std::string> all;
  for (const writer_test::Accessible& a : writer_test::contents(window)) {
    const Reference<a11y::XAccessibleText> text(a, UNO_QUERY);
    const std::string shown = text.is() ? writer::to_utf8(text->getText()) : std::string();
    all.push_back(shown.empty() ? writer_test::name_of(a) : shown);
  }
  return all;
}

// The document Writer shows from `file`, or none.
Reference<css::frame::XModel> shown_document(writer::WriterProcess& writer, const fs::path& file) {
  const auto all = writer.desktop()->getComponents()->createEnumeration();
  while (all->hasMoreElements()) {
    const Reference<css::frame::XModel> model(all->nextElement(), UNO_QUERY);
    if (model.is() && model->getURL() == writer::file_url(file)) return model;
  }
  return nullptr;
}

bool toolbar_visible(const Reference<css::frame::XFrame>& frame) {
  Reference<css::frame::XLayoutManager> layout;
  Reference<css::beans::XPropertySet>(frame, UNO_QUERY_THROW)->getPropertyValue(writer::to_ou(std::string("LayoutManager"))) >>=
      layout;
  return layout->isElementVisible(
      writer::to_ou(std::string("private:resource/toolbar/addon_org.formdesk.writer.toolbar")));
}

// What the user saw in one 生成打印稿, and what the command answered.
struct Journey {
  writer_test::CommandAnswer made;
  std::vector<std::string> picker;
  std::vector<std::vector<std::string>> boxes;  // each message box's texts, in order
  std::string missing;                          // the first step that did not come, or what failed
};

// 生成打印稿 dispatched to `doc` without answers; the user, through Writer's
// accessibility tree, chooses the folder WJBF proposes with its 选择文件路径,
// presses 确定, then answers Writer's message boxes as `answers` says, in
// that order; `meanwhile` runs once WJBF is up. Every step has a
// few seconds to come.
struct BoxAnswer {
  std::string text;  // what the box says
  const char* button;
};

// Presses `answer`'s button in the message box Writer shows that says its
// text; the box's texts, or nothing when no such box is up.
std::optional<std::vector<std::string>> answer_box(const Reference<css::uno::XComponentContext>& context,
                                                   const BoxAnswer& answer) {
  const Reference<css::awt::XExtendedToolkit> toolkit(css::awt::Toolkit::create(context), UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < toolkit->getTopWindowCount(); ++i) {
    const Reference<a11y::XAccessible> window(toolkit->getTopWindow(i), UNO_QUERY);
    const writer_test::Accessible box = window.is() ? window->getAccessibleContext() : nullptr;
    if (!box.is() || box->getAccessibleRole() != a11y::AccessibleRole::ALERT) continue;
    std::vector<std::string> texts = texts_shown(box);
    if (std::find(texts.begin(), texts.end(), answer.text) == texts.end()) continue;
    const Reference<a11y::XAccessibleAction> button(
        writer_test::find_in(box, a11y::AccessibleRole::PUSH_BUTTON, answer.button), UNO_QUERY);
    if (!button.is()) continue;
    button->doAccessibleAction(0);
    return texts;
  }
  return std::nullopt;
}

Journey make_final_copy(writer::WriterProcess& writer, const Reference<css::lang::XComponent>& doc,
                        const std::vector<BoxAnswer>& answers, const std::function<void()>& meanwhile = {}) {
  Journey journey;
  auto press = [&](const writer_test::Accessible& window, const char* button) {
    const Reference<a11y::XAccessibleAction> action(
        writer_test::find_in(window, a11y::AccessibleRole::PUSH_BUTTON, button), UNO_QUERY);
    if (!action.is()) {
      std::string names;
      for (const std::string& name : texts_shown(window)) names += " [" + name + "]";
      throw std::runtime_error(std::string("no button ") + button + " among" + names);
    }
    action->doAccessibleAction(0);
  };
  std::thread user([&] {
    try {
      writer_test::Accessible wjbf;
      if (!within(std::chrono::seconds(20), [&] {
            return (wjbf = writer_test::top_window(writer.context(), a11y::AccessibleRole::DIALOG, "文件保护")).is();
          }))
        return void(journey.missing = "WJBF");
      if (meanwhile) meanwhile();
      press(wjbf, "选择文件路径");
      std::optional<std::vector<std::string>> picker;
      if (!within(std::chrono::seconds(10), [&] {
            return (picker = writer_test::press_in_top_window(writer.context(), a11y::AccessibleRole::DIALOG, "Select"))
                .has_value();
          }))
        return void(journey.missing = "the folder picker");
      journey.picker = *picker;
      press(wjbf, "确定");
      // The conversion and Writer's PDF come between the boxes.
      for (const BoxAnswer& answer : answers) {
        std::optional<std::vector<std::string>> box;
        if (!within(std::chrono::seconds(30), [&] { return (box = answer_box(writer.context(), answer)).has_value(); }))
          return void(journey.missing = "the message box “" + answer.text + "”");
        journey.boxes.push_back(*box);
      }
    } catch (const css::uno::Exception& e) {
      journey.missing = "a control: " + writer::to_utf8(e.Message);
    } catch (const std::exception& e) {
      journey.missing = e.what();
    }
  });
  try {
    journey.made = writer_test::dispatch(writer, doc, "org.formdesk.writer:finalcopy", std::nullopt, std::chrono::seconds(70));
  } catch (const std::exception& e) {
    if (journey.missing.empty()) journey.missing = e.what();
  }
  user.join();
  return journey;
}

TEST(FinalCopyInWriter, TheUserMakesTheFinalCopyWithWritersOwnDialogs) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Writer's process, which has no AddressSanitizer runtime, cannot load the commands' libraries of "
                  "a sanitizer build";
#endif
  fixtures::ScratchDir folder;
  const auto writer = writer_test::writer_of_own_user(folder.path(), writer::WriterProcess::Windows::shown);

  // The form completed by formdesk, all but its final copy, alone in its folder.
  nlohmann::json steps = writer_test::minimal_steps();
  ASSERT_EQ(steps.back().value("action", ""), "生成打印稿");
  steps.erase(steps.size() - 1);
  const fs::path application = folder.path() / "application";
  fs::create_directory(application);
  const fs::path form = application / "form.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
  {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const writer_test::Played played = writer_test::play_in_formdesk(folder.path(), form, steps);
    ASSERT_EQ(played.exit_code, 0) << played.output;
  }

  const auto doc = Reference<css::frame::XComponentLoader>(writer->desktop(), UNO_QUERY_THROW)
                       ->loadComponentFromURL(writer::file_url(form), writer::to_ou(std::string("_blank")), 0, {});

  // 检查 dispatched while WJBF is up (its message boxes answered by a
  // script) waits for the final copy to finish.
  std::optional<writer_test::PendingAnswer> later_check;
  const fs::path copy = application / "form(郑晓岚-61834).docx", pdf = application / "form(郑晓岚-61834).pdf";
  const std::string asked = "处理完成，请将生成的文件（" + copy.stem().string() + "）打印！现在打印吗？";
  const Journey first = make_final_copy(*writer, doc, {{asked, "No"}}, [&] {
    later_check.emplace(writer_test::send(*writer, doc, "org.formdesk.writer:check", nlohmann::json::array()));
  });
  ASSERT_EQ(first.missing, "") << "did not come within its time";
  const writer_test::CommandAnswer& made = first.made;
  EXPECT_EQ(made.state, css::frame::DispatchResultState::SUCCESS) << made.error;
  ASSERT_TRUE(later_check.has_value());
  const writer_test::CommandAnswer checked = later_check->wait(std::chrono::seconds(30));
  EXPECT_EQ(checked.state, css::frame::DispatchResultState::SUCCESS) << checked.error;
  EXPECT_EQ(checked.result, std::optional<bool>(true)) << ::testing::PrintToString(checked.messages);
  EXPECT_GT(checked.answered_at, made.answered_at) << "the check ran inside the final copy";
  EXPECT_EQ(first.picker.front(), "请选择源文件夹路径：");

  // The copy and its PDF beside the form (which Writer, showing it, locks),
  // and nothing else.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(application)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files, (std::vector<fs::path>{".~lock.form.docx#", copy.filename(), pdf.filename(), "form.docx"}));
  EXPECT_EQ(std::count(first.boxes[0].begin(), first.boxes[0].end(), asked), 1) << "the question said";
  EXPECT_EQ(made.messages, std::vector<std::string>{asked});

  const office::Finished info = office::run_and_wait("/usr/bin/pdfinfo", {"-meta", pdf.string()}, std::chrono::seconds(60));
  EXPECT_NE(info.output.find("<pdfaid:part>2</pdfaid:part>"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("<pdfaid:conformance>B</pdfaid:conformance>"), std::string::npos) << info.output;
  const std::string title = writer_test::step_of(steps, "click", "SBXM_ZN").at("user").at(0).at("text");
  EXPECT_EQ(fixtures::occurrences(fixtures::pdf_text(pdf), fixtures::without_spaces(title)), 1u);

  // The PDF's note stays in the form's window, as the status line of
  // formdesk's window says it.
  const Reference<css::frame::XFrame> form_frame = writer_test::frame_of(doc);
  const std::string note = "已另存为PDF：" + pdf.string();
  const Reference<a11y::XAccessible> form_window(form_frame->getContainerWindow(), UNO_QUERY_THROW);
  std::vector<std::string> seen;
  EXPECT_TRUE(within(std::chrono::seconds(5), [&] {
    seen = texts_shown(form_window->getAccessibleContext());
    return std::count(seen.begin(), seen.end(), note) == 1;
  })) << "the note is not in the form's window";
  EXPECT_TRUE(Reference<css::frame::XInfobarProvider>(form_frame->getController(), UNO_QUERY_THROW)
                  ->hasInfobar(writer::to_ou(std::string("org.formdesk.writer.status"))));

  // Made again, the PDF there kept: that note takes the place of the first.
  const std::string replace = "文件“" + pdf.string() + "”已存在，要用新生成的PDF替换它吗？";
  const Journey again = make_final_copy(*writer, doc, {{replace, "No"}, {asked, "No"}});
  ASSERT_EQ(again.missing, "") << "did not come within its time";
  EXPECT_EQ(again.made.state, css::frame::DispatchResultState::SUCCESS) << again.made.error;
  EXPECT_EQ(std::count(again.boxes[0].begin(), again.boxes[0].end(), replace), 1);
  EXPECT_EQ(again.made.messages, (std::vector<std::string>{replace, asked}));
  const std::string kept = "未生成PDF：保留了原有的文件 " + pdf.string();
  EXPECT_TRUE(within(std::chrono::seconds(5), [&] {
    seen = texts_shown(form_window->getAccessibleContext());
    return std::count(seen.begin(), seen.end(), kept) == 1 && std::count(seen.begin(), seen.end(), note) == 0;
  })) << "the second note is not in the form's window in place of the first";

  // The final copy Writer shows, to read and print: not a form to fill in.
  const Reference<css::frame::XModel> shown = shown_document(*writer, copy);
  ASSERT_TRUE(shown.is()) << "Writer shows no final copy";
  const Reference<css::lang::XComponent> final_copy(shown, UNO_QUERY_THROW);
  EXPECT_EQ(writer::to_utf8(Reference<css::frame::XTitle>(shown, UNO_QUERY_THROW)->getTitle()),
            copy.filename().string() + " (read-only)（formdesk 打印稿，special版）");  // Writer opens it read-only
  // A command dispatched to it all the same is refused in Writer's box.
  std::optional<std::vector<std::string>> box;
  std::thread reader([&] {
    within(std::chrono::seconds(20), [&] {
      return (box = writer_test::press_in_top_window(writer->context(), a11y::AccessibleRole::ALERT, "OK")).has_value();
    });
  });
  writer_test::CommandAnswer refused;
  try {
    refused = writer_test::dispatch(*writer, final_copy, "org.formdesk.writer:check", std::nullopt, std::chrono::seconds(30));
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  reader.join();
  const std::string why = "打印稿只供查看和打印，不能修改。";
  EXPECT_EQ(refused.state, css::frame::DispatchResultState::FAILURE);
  EXPECT_EQ(refused.messages, std::vector<std::string>{why});
  ASSERT_TRUE(box.has_value()) << "no box came";
  EXPECT_EQ(std::count(box->begin(), box->end(), why), 1);
  EXPECT_FALSE(toolbar_visible(writer_test::frame_of(final_copy)));
  EXPECT_TRUE(toolbar_visible(form_frame));
  Reference<css::util::XCloseable>(final_copy, UNO_QUERY_THROW)->close(true);
  Reference<css::util::XCloseable>(doc, UNO_QUERY_THROW)->close(true);
}

}  // namespace
