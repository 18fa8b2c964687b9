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

  // What the user saw, step by step; the first step that did not come.
  std::optional<std::vector<std::string>> picker, question;
  std::optional<writer_test::PendingAnswer> later_check;
  std::string missing;
  std::thread user([&] {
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
    try {
      writer_test::Accessible wjbf;
      if (!within(std::chrono::seconds(20), [&] {
            return (wjbf = writer_test::top_window(writer->context(), a11y::AccessibleRole::DIALOG, "文件保护")).is();
          }))
        return void(missing = "WJBF");
      // 检查 dispatched meanwhile (its message boxes answered by a script)
      // waits for the final copy to finish.
      later_check.emplace(writer_test::send(*writer, doc, "org.formdesk.writer:check", nlohmann::json::array()));
      press(wjbf, "选择文件路径");
      if (!within(std::chrono::seconds(10), [&] {
            return (picker = writer_test::press_in_top_window(writer->context(), a11y::AccessibleRole::DIALOG, "Select"))
                .has_value();
          }))
        return void(missing = "the folder picker");
      press(wjbf, "确定");
      // The conversion and Writer's PDF, then the question.
      if (!within(std::chrono::seconds(30), [&] {
            return (question = writer_test::press_in_top_window(writer->context(), a11y::AccessibleRole::ALERT, "No"))
                .has_value();
          }))
        return void(missing = "the question whether to print");
    } catch (const css::uno::Exception& e) {
      missing = "a control: " + writer::to_utf8(e.Message);
    } catch (const std::exception& e) {
      missing = e.what();
    }
  });
  writer_test::CommandAnswer made;
  try {
    made = writer_test::dispatch(*writer, doc, "org.formdesk.writer:finalcopy", std::nullopt, std::chrono::seconds(70));
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  user.join();
  ASSERT_EQ(missing, "") << "did not come within its time";
  EXPECT_EQ(made.state, css::frame::DispatchResultState::SUCCESS) << made.error;
  ASSERT_TRUE(later_check.has_value());
  const writer_test::CommandAnswer checked = later_check->wait(std::chrono::seconds(30));
  EXPECT_EQ(checked.state, css::frame::DispatchResultState::SUCCESS) << checked.error;
  EXPECT_EQ(checked.result, std::optional<bool>(true)) << ::testing::PrintToString(checked.messages);
  EXPECT_GT(checked.answered_at, made.answered_at) << "the check ran inside the final copy";
  ASSERT_TRUE(picker.has_value());
  EXPECT_EQ(picker->front(), "请选择源文件夹路径：");

  // The copy and its PDF beside the form (which Writer, showing it, locks),
  // and nothing else.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(application)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files, (std::vector<fs::path>{".~lock.form.docx#", "form(郑晓岚-61834).docx", "form(郑晓岚-61834).pdf",
                                          "form.docx"}));
  const fs::path copy = application / files[1], pdf = application / files[2];
  const std::string asked = "处理完成，请将生成的文件（" + files[1].stem().string() + "）打印！现在打印吗？";
  EXPECT_EQ(std::count(question->begin(), question->end(), asked), 1) << "the question said";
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

  // The final copy Writer shows, to read and print: not a form to fill in.
  const Reference<css::frame::XModel> shown = shown_document(*writer, copy);
  ASSERT_TRUE(shown.is()) << "Writer shows no final copy";
  const Reference<css::lang::XComponent> final_copy(shown, UNO_QUERY_THROW);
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
