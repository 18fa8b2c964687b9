// Takes pictures of the special form in a real Writer window, the way an
// applicant gets there: the extension installed in Writer's profile, the
// form opened, an area's "[录入修改]" clicked with the mouse (XTEST) where
// Writer draws it, the entry dialog typed into; 检查 pressed on the form's
// toolbar. writer_screenshot OUT_FOLDER FORM.docx writes writer-jjzz.png
// (the funding-received dialog, a row being typed), writer-jbxx.png (the
// basic information dialog) and writer-check.png (检查's message box).
// Run on an X server with a window manager of its own (see
// docs/make-writer-screenshots.sh); each picture is grabbed with scrot
// while its window is up, then the window is closed and Writer ends.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessibleAction.hpp>
#include <com/sun/star/accessibility/XAccessibleEditableText.hpp>
#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "tests/fixtures/scratch_dir.h"
#include "tests/writer/extension_commands.h"
#include "tests/writer/form_on_screen.h"
#include "tests/writer/writer_windows.h"
#include "tests/writer/x_mouse.h"
#include "writer/uno_text.h"

namespace {

namespace css = com::sun::star;
namespace a11y = css::accessibility;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using namespace std::chrono_literals;
using writer_test::Accessible;

bool grab_screen(const std::filesystem::path& out) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execlp("scrot", "scrot", "--overwrite", out.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The top window of `role` named `name` (any when empty) within 20 s, or none.
Accessible wait_for(writer::WriterProcess& writer, sal_Int16 role, const std::string& name = {}) {
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < until) {
    if (Accessible found = writer_test::top_window(writer.context(), role, name); found.is()) return found;
    std::this_thread::sleep_for(50ms);
  }
  return nullptr;
}

void press(const Accessible& window, const char* button) {
  const Accessible found = writer_test::find_in(window, a11y::AccessibleRole::PUSH_BUTTON, button);
  if (!found.is()) throw std::runtime_error(std::string("no button ") + button);
  Reference<a11y::XAccessibleAction>(found, UNO_QUERY_THROW)->doAccessibleAction(0);
}

void type(const Accessible& dialog, const char* box, const char* text) {
  Reference<a11y::XAccessibleEditableText>(writer_test::find_in(dialog, a11y::AccessibleRole::TEXT, box), UNO_QUERY_THROW)
      ->setText(writer::to_ou(std::string(text)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: writer_screenshot OUT_FOLDER FORM.docx\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  const std::filesystem::path form = std::filesystem::absolute(argv[2]);
  fixtures::ScratchDir home;
  const auto writer = writer_test::writer_of_own_user(home.path(), writer::WriterProcess::Windows::shown);
  const Reference<css::lang::XComponent> doc =
      Reference<css::frame::XComponentLoader>(writer->desktop(), UNO_QUERY_THROW)
          ->loadComponentFromURL(writer::file_url(form), writer::to_ou(std::string("_blank")), 0, {});
  writer_test::frame_of(doc)->getContainerWindow()->setPosSize(0, 0, 1280, 1000, css::awt::PosSize::POSSIZE);
  std::this_thread::sleep_for(2s);  // laid out, toolbars shown

  // Clicks `label` on the page, waits for the dialog `caption`, lets
  // `fill` type into it, takes the picture and closes the dialog.
  auto take = [&](const char* file, const text::Text& label, const char* caption,
                  const std::function<void(const Accessible&)>& fill) {
    try {
      const auto at = writer_test::where_label_is_drawn(doc, label);
      if (!at) throw std::runtime_error("Writer does not tell where the label is drawn");
      writer_test::click_at(at->x, at->y);
      const Accessible dialog = wait_for(*writer, a11y::AccessibleRole::DIALOG, caption);
      if (!dialog.is()) throw std::runtime_error(std::string("no dialog ") + caption);
      fill(dialog);
      std::this_thread::sleep_for(2s);  // drawn
      const bool grabbed = grab_screen(out / file);
      press(dialog, "关闭");
      std::this_thread::sleep_for(1s);
      if (grabbed) std::printf("wrote %s\n", (out / file).c_str());
      return grabbed;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "writer_screenshot: %s: %s\n", file, e.what());
    } catch (const css::uno::Exception& e) {
      std::fprintf(stderr, "writer_screenshot: %s: %s\n", file, writer::to_utf8(e.Message).c_str());
    }
    return false;
  };
  const bool jjzz = take("writer-jjzz.png", u"lblJJZZQK_3124", "获基金资助情况", [](const Accessible& dialog) {
    type(dialog, "批准单位", "国家自然科学基金委员会");
    type(dialog, "基金名称", "面上项目");
    type(dialog, "等级", "一等");
  });
  const bool jbxx = take("writer-jbxx.png", u"lblName", "基本信息", [](const Accessible&) {});

  // 检查 on the form's toolbar: its message box names what is missing.
  bool check = false;
  try {
    press(writer_test::window_of(doc), "检查");
    const Accessible box = wait_for(*writer, a11y::AccessibleRole::ALERT);
    if (!box.is()) throw std::runtime_error("no message box of 检查");
    std::this_thread::sleep_for(2s);
    check = grab_screen(out / "writer-check.png");
    writer_test::press_in_top_window(writer->context(), a11y::AccessibleRole::ALERT);
    if (check) std::printf("wrote %s\n", (out / "writer-check.png").c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "writer_screenshot: writer-check.png: %s\n", e.what());
  } catch (const css::uno::Exception& e) {
    std::fprintf(stderr, "writer_screenshot: writer-check.png: %s\n", writer::to_utf8(e.Message).c_str());
  }
  std::this_thread::sleep_for(1s);
  Reference<css::util::XCloseable>(doc, UNO_QUERY_THROW)->close(true);
  return jjzz && jbxx && check ? 0 : 1;
}
