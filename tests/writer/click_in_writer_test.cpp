// The applicant's way in Writer, end to end: the form opened in a Writer
// with windows (the "gen" toolkit on the X server and window manager the
// test runs under, its own profile with the extension installed), clicked
// with the mouse where Writer draws an area's "[录入修改]" (found through
// Writer's accessibility tree, clicked through XTEST), its entry dialog
// filled and confirmed as a user does; then Writer's own save and closing
// the window. Each wait for a window fails within seconds.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <thread>

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/AccessibleStateType.hpp>
#include <com/sun/star/accessibility/XAccessibleAction.hpp>
#include <com/sun/star/accessibility/XAccessibleComponent.hpp>
#include <com/sun/star/accessibility/XAccessibleEditableText.hpp>
#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "platform/document/docx_document.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/writer/extension_commands.h"
#include "tests/writer/form_on_screen.h"
#include "tests/writer/writer_windows.h"
#include "tests/writer/x_keyboard.h"
#include "tests/writer/x_mouse.h"
#include "tests/writer/x_screen.h"
#include "writer/uno_text.h"

namespace {

namespace css = com::sun::star;
namespace fs = std::filesystem;
namespace a11y = css::accessibility;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using namespace std::chrono_literals;
using writer_test::Accessible;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True as soon as `holds`, false after `limit`.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& holds) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

void click(const writer_test::ScreenPoint& at) { writer_test::click_at(at.x, at.y); }

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool holds(const ScreenRect& r) const { return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom(); }
};

ScreenRect on_screen(const Accessible& accessible) {
  const Reference<a11y::XAccessibleComponent> component(accessible, UNO_QUERY_THROW);
  const css::awt::Point at = component->getLocationOnScreen();
  const css::awt::Size size = component->getSize();
  return {at.X, at.Y, size.Width, size.Height};
}

// The rows of `dialog`, as the screen shows it, whose right margin (just
// right of its controls) is not the colour of its left margin: a window
// painted short of its size leaves the X server's white there, over the
// ends of its boxes. Every control the user sees lies inside the dialog.
int rows_unpainted_at_right(const Accessible& dialog) {
  const ScreenRect window = on_screen(dialog);
  ScreenRect controls;
  bool any = false;
  for (const Accessible& c : writer_test::contents(dialog)) {
    const sal_Int16 role = c->getAccessibleRole();
    if (role != a11y::AccessibleRole::LABEL && role != a11y::AccessibleRole::TEXT &&
        role != a11y::AccessibleRole::PUSH_BUTTON && role != a11y::AccessibleRole::COMBO_BOX)
      continue;
    const ScreenRect r = on_screen(c);
    if (r.width == 0 || r.height == 0) continue;
    EXPECT_TRUE(window.holds(r)) << writer_test::name_of(c) << " lies outside its dialog";
    if (!any) controls = r;
    const int right = std::max(controls.right(), r.right()), bottom = std::max(controls.bottom(), r.bottom());
    controls.x = std::min(controls.x, r.x);
    controls.y = std::min(controls.y, r.y);
    controls.width = right - controls.x;
    controls.height = bottom - controls.y;
    any = true;
  }
  if (!any) return -1;
  const int left_margin = controls.x - 3, right_margin = controls.right() + 2;
  const writer_test::ScreenGrab grab =
      writer_test::grab_screen(left_margin, controls.y, right_margin - left_margin + 1, controls.height);
  int unpainted = 0;
  for (int y = controls.y; y < controls.bottom(); ++y)
    if (grab.at(right_margin, y) != grab.at(left_margin, y)) ++unpainted;
  return unpainted;
}

// The special form, opened in its own window of a Writer with windows.
class ClickInWriter : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Writer's process, which has no AddressSanitizer runtime, cannot load the commands' libraries "
                    "of a sanitizer build";
#endif
    writer = writer_test::writer_of_own_user(folder.path(), writer::WriterProcess::Windows::shown);
    fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
    doc = Reference<css::frame::XComponentLoader>(writer->desktop(), UNO_QUERY_THROW)
              ->loadComponentFromURL(writer::file_url(form), writer::to_ou(std::string("_blank")), 0, {});
    writer_test::frame_of(doc)->getContainerWindow()->setPosSize(0, 0, 1366, 768, css::awt::PosSize::POSSIZE);
  }

  // The top window of `role` named `name` (any name when empty) Writer
  // shows within `limit`, or none.
  Accessible window_within(std::chrono::milliseconds limit, sal_Int16 role, const std::string& name = {}) {
    Accessible found;
    within(limit, [&] { return (found = writer_test::top_window(writer->context(), role, name)).is(); });
    return found;
  }
  // Any dialog or message box Writer shows within `limit`: its name, or empty.
  std::string question_within(std::chrono::milliseconds limit) {
    std::string asked;
    within(limit, [&] {
      for (sal_Int16 role : {a11y::AccessibleRole::DIALOG, a11y::AccessibleRole::ALERT})
        if (const Accessible w = writer_test::top_window(writer->context(), role); w.is())
          asked = writer_test::name_of(w).empty() ? "(a window without a name)" : writer_test::name_of(w);
      return !asked.empty();
    });
    return asked;
  }

  // The user clicks JJZZ's first "[录入修改]" on the page, types the
  // approving body into its box (through its accessible text) and the fund's
  // name on the keyboard, and clicks 确定: the dialog goes.
  void enter_funding_by_click() {
    const auto label = writer_test::where_label_is_drawn(doc, u"lblJJZZQK_3124");
    ASSERT_TRUE(label) << "Writer does not tell where it draws lblJJZZQK_3124";
    click(*label);
    const Accessible dialog = window_within(10s, a11y::AccessibleRole::DIALOG, "获基金资助情况");
    ASSERT_TRUE(dialog.is()) << "no entry dialog within 10 s of the click";
    EXPECT_TRUE(within(3s, [&] { return rows_unpainted_at_right(dialog) == 0; }))
        << rows_unpainted_at_right(dialog) << " rows of the dialog are not painted to its right edge";
    Reference<a11y::XAccessibleEditableText>(writer_test::find_in(dialog, a11y::AccessibleRole::TEXT, "批准单位"),
                                             UNO_QUERY_THROW)
        ->setText(writer::to_ou(std::string("某基金委")));
    Reference<a11y::XAccessibleComponent>(writer_test::find_in(dialog, a11y::AccessibleRole::TEXT, "基金名称"),
                                          UNO_QUERY_THROW)
        ->grabFocus();
    std::this_thread::sleep_for(300ms);
    for (const char* key : {"n", "s", "f", "c"}) writer_test::press_key(key);
    std::this_thread::sleep_for(300ms);
    click(writer_test::middle_on_screen(writer_test::find_in(dialog, a11y::AccessibleRole::PUSH_BUTTON, "确定")));
    EXPECT_TRUE(within(10s, [&] { return !writer_test::top_window(writer->context(), a11y::AccessibleRole::DIALOG).is(); }))
        << "the entry dialog stays up after 确定";
  }

  // Whether a window of Writer shows the form.
  bool shows_form() {
    const Reference<css::frame::XFrames> frames = writer->desktop()->getFrames();
    for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
      Reference<css::frame::XFrame> frame;
      frames->getByIndex(i) >>= frame;
      const Reference<css::frame::XController> shows = frame.is() ? frame->getController() : nullptr;
      if (shows.is() && shows->getModel() == Reference<css::frame::XModel>(doc, css::uno::UNO_QUERY)) return true;
    }
    return false;
  }

  fixtures::ScratchDir folder;
  fs::path form = folder.path() / "form.docx";
  std::unique_ptr<writer::WriterProcess> writer;
  Reference<css::lang::XComponent> doc;
};

// A click on the form's title is Writer's: nothing opens and the form
// stays as it was. A click on an area's "[录入修改]" shows its entry dialog
// as Writer's own; what the user enters there and confirms is in the saved
// form, as formdesk writes it for the same entries.
TEST_F(ClickInWriter, AClickOnALabelShowsItsEntryDialogAndTheSavedFormHoldsWhatFormdeskWrites) {
  const std::string before = bytes_of(form);
  const auto title = writer_test::where_plain_text_is_drawn(doc);
  ASSERT_TRUE(title) << "Writer does not tell where it draws the form's title";
  click(*title);
  EXPECT_EQ(question_within(3s), "");
  EXPECT_TRUE(bytes_of(form) == before) << "the form changed";

  enter_funding_by_click();
  ASSERT_TRUE(within(10s, [&] { return bytes_of(form) != before; })) << "the form is not saved after 确定";

  const fs::path in_formdesk = folder.path() / "formdesk.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", in_formdesk);
  const writer_test::Played played = writer_test::play_in_formdesk(folder.path(), in_formdesk,
      nlohmann::json::parse(R"([{"click": "lblJJZZQK_3124", "user": [
      {"do": "type", "control": "txtJJZZ_PZDW", "text": "某基金委"},
      {"do": "type", "control": "txtJJZZ_JJMC", "text": "nsfc"},
      {"do": "click", "control": "btnAdd"}]}])"));
  ASSERT_EQ(played.exit_code, 0) << played.output;
  const auto expected = writer_test::form_texts(in_formdesk), got = writer_test::form_texts(form);
  const auto untouched = writer_test::form_texts(fs::path(FD_FORMS_DIR) / "Kelvane.docx");
  std::vector<std::string> changed;
  for (const auto& [what, value] : expected) {
    EXPECT_EQ(got.count(what) ? got.at(what) : "(missing)", value) << what;
    if (untouched.at(what) != value) changed.push_back(what + "=" + value);
  }
  EXPECT_EQ(changed, (std::vector<std::string>{"bookmark S_3125=某基金委", "bookmark S_3126=nsfc",
                                               "caption lblJJZZQK_3124=1960-01"}));
}

// After the dialog saved the form, the user saves in Writer (Ctrl+S) and
// closes its window (Ctrl+W): Writer asks nothing (no format to choose, no
// change by others: formdesk saved it), the form keeps what was entered and
// what formdesk keeps in it beside the page (its bindings), and the window
// goes.
TEST_F(ClickInWriter, WritersOwnSaveAndCloseAfterTheDialogAskNothingAndKeepTheForm) {
  enter_funding_by_click();
  const auto entered = [&] { return writer_test::form_texts(form).at("bookmark S_3126") == "nsfc"; };
  ASSERT_TRUE(within(10s, entered));
  const auto bindings = [&] {
    const auto saved = document::open_docx(form);
    const std::string part = saved->custom_part("/formdesk/bindings.xml");
    saved->close();
    return part;
  };
  const std::string bound = bindings();
  ASSERT_NE(bound, "");
  const std::string before_save = bytes_of(form);
  writer_test::press_key_with("Control_L", "s");
  EXPECT_EQ(question_within(5s), "") << "on Writer's own save";
  EXPECT_TRUE(within(5s, [&] { return bytes_of(form) != before_save; })) << "Writer's Save saved nothing";
  EXPECT_EQ(bindings(), bound);
  writer_test::press_key_with("Control_L", "w");
  EXPECT_EQ(question_within(5s), "") << "on closing the window";
  EXPECT_TRUE(within(5s, [&] { return !shows_form(); })) << "the form's window stays";
  EXPECT_TRUE(entered());
  EXPECT_EQ(bindings(), bound);
}

// A form changed in Writer (as by typing on the page), its window closed:
// Writer asks whether to save it, the user says Save, and that save is
// formdesk's (nothing more is asked; the form keeps its bindings).
TEST_F(ClickInWriter, SavingAChangedFormOnClosingItsWindowIsFormdesksSave) {
  const std::string before = bytes_of(form);
  Reference<css::util::XModifiable>(doc, UNO_QUERY_THROW)->setModified(true);
  const auto title = writer_test::where_plain_text_is_drawn(doc);
  ASSERT_TRUE(title);
  click(*title);  // the window the user works in
  writer_test::press_key_with("Control_L", "w");
  ASSERT_EQ(question_within(5s), "Save Document?");
  ASSERT_TRUE(writer_test::press_in_top_window(writer->context(), a11y::AccessibleRole::ALERT, "Save"));
  EXPECT_EQ(question_within(3s), "") << "after Save";
  EXPECT_TRUE(within(5s, [&] { return !shows_form(); })) << "the form's window stays";
  EXPECT_FALSE(bytes_of(form) == before) << "the form is not saved";
  const auto saved = document::open_docx(form);
  EXPECT_NE(saved->custom_part("/formdesk/bindings.xml"), "");
  saved->close();
}

// Writer's own Save As on a changed form (Ctrl+Shift+S): Writer's file
// picker asks for the name, proposing the form's own; Esc saves nothing.
// A new name given and Save pressed: the form is saved there as formdesk
// saves it (its bindings, every label and bookmark as before), asking
// nothing more; the window names the new file, the old file stays as it was.
TEST_F(ClickInWriter, WritersOwnSaveAsAsksTheNameInWritersPickerAndSavesTheFormThere) {
  Reference<css::util::XModifiable>(doc, UNO_QUERY_THROW)->setModified(true);
  const std::string before = bytes_of(form);
  const auto title = writer_test::where_plain_text_is_drawn(doc);
  ASSERT_TRUE(title);
  click(*title);  // the window the user works in
  const auto url = [&] { return Reference<css::frame::XModel>(doc, UNO_QUERY_THROW)->getURL(); };
  const auto picker = [&] {
    writer_test::press_key_with("Control_L", "Shift_L", "s");
    return window_within(10s, a11y::AccessibleRole::DIALOG, "另存为");
  };
  // The picker's box that holds the name to save under.
  const auto name_box = [](const Accessible& dialog) {
    for (const Accessible& a : writer_test::contents(dialog))
      if (const Reference<a11y::XAccessibleEditableText> text(a, css::uno::UNO_QUERY);
          text.is() && writer::to_utf8(text->getText()) == "form.docx")
        return text;
    return Reference<a11y::XAccessibleEditableText>();
  };
  const auto no_dialog = [&] { return !writer_test::top_window(writer->context(), a11y::AccessibleRole::DIALOG).is(); };

  ASSERT_TRUE(picker().is()) << "no file picker within 10 s of Ctrl+Shift+S; Writer shows: " << question_within(1s);
  writer_test::press_key("Escape");
  EXPECT_TRUE(within(5s, no_dialog)) << "the picker stays up after Esc";
  EXPECT_EQ(question_within(1s), "") << "after Esc";
  EXPECT_EQ(url(), writer::file_url(form));
  EXPECT_TRUE(bytes_of(form) == before) << "the form changed on a cancelled save as";

  const Accessible dialog = picker();
  ASSERT_TRUE(dialog.is()) << "no file picker the second time";
  const Reference<a11y::XAccessibleEditableText> name = name_box(dialog);
  ASSERT_TRUE(name.is()) << "the picker proposes no form.docx";
  const fs::path renamed = folder.path() / "renamed.docx";
  name->setText(writer::to_ou(renamed.string()));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(writer_test::press_in_top_window(writer->context(), a11y::AccessibleRole::DIALOG, "Save"));
  EXPECT_TRUE(within(10s, [&] { return fs::exists(renamed) && no_dialog(); })) << "not saved as " << renamed;
  EXPECT_EQ(question_within(2s), "") << "after Save";
  EXPECT_EQ(url(), writer::file_url(renamed));
  const std::string window_title = writer::to_utf8(
      Reference<css::frame::XTitle>(writer_test::frame_of(doc), UNO_QUERY_THROW)->getTitle());
  EXPECT_EQ(window_title.rfind("renamed.docx（formdesk 表单，special版）", 0), 0u) << window_title;
  EXPECT_TRUE(bytes_of(form) == before) << "the old file changed";
  {
    const auto made = document::open_docx(renamed), old = document::open_docx(form);
    EXPECT_NE(made->custom_part("/formdesk/bindings.xml"), "");
    EXPECT_EQ(made->custom_part("/formdesk/bindings.xml"), old->custom_part("/formdesk/bindings.xml"));
    made->close();
    old->close();
  }
  EXPECT_EQ(writer_test::form_texts(renamed), writer_test::form_texts(form));
}

// The keyboard's way: Writer's cursor moved into an area by the arrow
// key, F6 until the form's toolbar has the keyboard (its first button,
// 录入修改), Enter: that area's dialog comes, once (Writer's toolbar sends
// the command twice), with the keyboard; Esc ends it and the form holds
// what it held.
TEST_F(ClickInWriter, TheToolbarsButtonReachedByKeyboardOpensTheDialogOfTheAreaTheCursorIsIn) {
  const auto before = writer_test::form_texts(form);
  const auto title = writer_test::where_plain_text_is_drawn(doc);
  ASSERT_TRUE(title);
  click(*title);  // the window the user works in
  ASSERT_TRUE(writer_test::where_label_is_drawn(doc, u"lblJJZZQK_3124"));
  writer_test::press_key("Right");  // from just before the label into it
  Accessible button;
  ASSERT_TRUE(within(5s, [&] {
    return (button = writer_test::find_in(writer_test::window_of(doc), a11y::AccessibleRole::PUSH_BUTTON, "录入修改")).is();
  })) << "no button 录入修改 on the form's toolbar";
  const auto has_keyboard = [&] { return bool(button->getAccessibleStateSet()->contains(a11y::AccessibleStateType::FOCUSED)); };
  for (int presses = 0; presses < 10 && !has_keyboard(); ++presses) {
    writer_test::press_key("F6");
    within(1s, has_keyboard);
  }
  ASSERT_TRUE(has_keyboard()) << "F6 does not reach the form's toolbar";
  writer_test::press_key("Return");
  ASSERT_TRUE(window_within(10s, a11y::AccessibleRole::DIALOG, "获基金资助情况").is()) << "no entry dialog within 10 s";
  const Accessible dialog = writer_test::top_window(writer->context(), a11y::AccessibleRole::DIALOG);
  EXPECT_TRUE(within(5s, [&] { return bool(dialog->getAccessibleStateSet()->contains(a11y::AccessibleStateType::ACTIVE)); }))
      << "the dialog does not have the keyboard";
  writer_test::press_key("Escape");
  EXPECT_TRUE(within(10s, [&] { return !writer_test::top_window(writer->context(), a11y::AccessibleRole::DIALOG).is(); }))
      << "Esc does not end the dialog";
  EXPECT_EQ(question_within(2s), "") << "after the dialog";
  EXPECT_EQ(writer_test::form_texts(form), before);
}

}  // namespace
