// The dialogs of the edition libraries shown as Writer's own dialogs, in a
// Writer with windows (on the X server xvfb-run gives the test, the "gen"
// toolkit, its own profile) that the test starts and ends. This program is
// a UNO client of that Writer: the dialog and its controls live in Writer,
// their events call back here. A second thread plays the user on the modal
// dialog through the controls' own interfaces and their accessible
// contexts, as a screen reader would; it fails the test when no dialog
// comes within seconds, and ends whatever it left open, so nothing waits.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <functional>
#include <optional>
#include <thread>

#include <com/sun/star/accessibility/XAccessible.hpp>
#include <com/sun/star/accessibility/XAccessibleAction.hpp>
#include <com/sun/star/accessibility/XAccessibleContext.hpp>
#include <com/sun/star/accessibility/XAccessibleEditableText.hpp>
#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/awt/XCheckBox.hpp>
#include <com/sun/star/awt/XControlContainer.hpp>
#include <com/sun/star/awt/XDialog.hpp>
#include <com/sun/star/awt/XListBox.hpp>
#include <com/sun/star/awt/XTextComponent.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>

#include "core/form_object.h"
#include "editions/special/jjzz.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "tests/dialogs/jjzz_section.h"
#include "tests/writer/form_on_screen.h"
#include "tests/writer/writer_windows.h"
#include "tests/writer/x_keyboard.h"
#include "tests/writer/x_mouse.h"
#include "writer/awt/dialog_layout.h"
#include "writer/awt/writer_toolkit.h"
#include "writer/uno_text.h"
#include "writer/writer_document.h"

namespace {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using namespace std::chrono_literals;
using Dialog = Reference<css::awt::XControlContainer>;
using writer::awt::Placement;

rtl::OUString ou(const char* utf8) { return writer::to_ou(std::string(utf8)); }
std::string utf8(const rtl::OUString& s) { return writer::to_utf8(s); }

Reference<css::awt::XControl> control(const Dialog& dialog, const char* name) {
  Reference<css::awt::XControl> c = dialog->getControl(ou(name));
  if (!c.is()) throw std::runtime_error(std::string("the dialog has no control ") + name);
  return c;
}
Reference<css::accessibility::XAccessibleContext> accessible(const Dialog& dialog, const char* name) {
  return Reference<css::accessibility::XAccessible>(control(dialog, name), UNO_QUERY_THROW)->getAccessibleContext();
}
std::string text_of(const Dialog& dialog, const char* name) {
  return utf8(Reference<css::awt::XTextComponent>(control(dialog, name), UNO_QUERY_THROW)->getText());
}
std::string picked_in(const Dialog& dialog, const char* name) {
  return utf8(Reference<css::awt::XListBox>(control(dialog, name), UNO_QUERY_THROW)->getSelectedItem());
}
// The user types into a box (all of it at once), picks an item of a list,
// presses a button (its accessible action, as a screen reader does).
void type(const Dialog& dialog, const char* name, const char* text) {
  Reference<css::awt::XTextComponent>(control(dialog, name), UNO_QUERY_THROW)->setText(ou(text));
}
void type_by_accessibility(const Dialog& dialog, const char* name, const char* text) {
  Reference<css::accessibility::XAccessibleEditableText>(accessible(dialog, name), UNO_QUERY_THROW)->setText(ou(text));
}
void pick(const Dialog& dialog, const char* name, const char* item) {
  Reference<css::awt::XListBox>(control(dialog, name), UNO_QUERY_THROW)->selectItem(ou(item), true);
}
void press(const Dialog& dialog, const char* name) {
  Reference<css::accessibility::XAccessibleAction>(accessible(dialog, name), UNO_QUERY_THROW)->doAccessibleAction(0);
}
// Writer runs some of what a user does once it is back in its loop (a
// button's accessible action): true as soon as `holds`, false after 5 s.
bool eventually(const std::function<bool()>& holds) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}
// The user clicks into a box before typing on the keyboard: the window
// manager then gives the dialog the keyboard and the box takes the focus.
// This program hears the dialog's events on more than one thread (those of
// the modal loop on the thread that asked for it, the rest on others), so
// on a busy machine a late event of the dialog's first showing can land
// after the click's; a click into `other` and back then makes the click
// into `name` the last one heard. True once `has_it`.
bool click_into(const Dialog& dialog, const char* name, const char* other, const std::function<bool()>& has_it) {
  const auto click = [&](const char* target) {
    const writer_test::ScreenPoint at = writer_test::middle_on_screen(accessible(dialog, target));
    writer_test::click_at(at.x, at.y);
  };
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) {
      click(other);
      std::this_thread::sleep_for(500ms);
    }
    click(name);
    if (eventually(has_it)) return true;
  }
  return false;
}
bool is_default(const Dialog& dialog, const char* name) {
  bool on = false;
  Reference<css::beans::XPropertySet>(control(dialog, name)->getModel(), UNO_QUERY_THROW)
          ->getPropertyValue(ou("DefaultButton")) >>= on;
  return on;
}

class WriterDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SAL_USE_VCLPLUGIN", "gen", 1);  // Writer's own X11 toolkit
    // The dialogs' events reach this client on the bridge's threads, one
    // at a time as Writer's own thread sends them.
    automation::open_apartment();
    writer_ = writer::WriterProcess::start(120s, {}, writer::WriterProcess::Windows::shown).release();
  }
  static void TearDownTestSuite() {
    delete writer_;
    writer_ = nullptr;
  }

  WriterDialogs() {
    app.set_opener([](const std::filesystem::path& file) { return writer::open_in_writer(*writer_, file); });
  }
  ~WriterDialogs() override { app.close_all(); }

  void open(const dialogs_test::Changes& changes = {}) {
    file = folder.path() / "form.docx";
    dialogs_test::write_section(dialogs_test::jjzz_section, changes, file);
    doc = app.open(file);
  }
  std::string bookmark(const char16_t* name) const {
    return text::to_utf8(text::remove_all(text::remove_all(doc->bookmark_text(name), u"\r"), u"\a"));  // without cell marks
  }
  void show_jjzz() {
    std::vector<automation::Variant> args{automation::Variant(std::int16_t(3124)),
                                          automation::Variant(document::control_object(doc, u"lblJJZZQK_3124"))};
    automation::make_object<core::FormObject>()->call(u"ShowForm_JJZZ", args);
  }

  // Runs `show` here while a second thread waits (10 s at most) for the
  // dialog to come up and plays `user` on it.
  void play(const std::function<void()>& show, const std::function<void(const Dialog&)>& user) {
    std::atomic<bool> came{false};
    std::string failure;
    std::thread driver([&] {
      const auto until = std::chrono::steady_clock::now() + 10s;
      Reference<css::awt::XControl> dialog;
      while (std::chrono::steady_clock::now() < until) {
        dialog = kit.top_dialog();
        if (dialog.is() && Reference<css::awt::XWindow2>(dialog, UNO_QUERY_THROW)->isVisible()) break;
        dialog.clear();
        std::this_thread::sleep_for(50ms);
      }
      if (!dialog.is()) return;
      came = true;
      try {
        user(Dialog(dialog, UNO_QUERY_THROW));
      } catch (const css::uno::Exception& e) {
        failure = utf8(e.Message);
      } catch (const std::exception& e) {
        failure = e.what();
      }
      // What the user left open ends, as Esc ends it (once what the user
      // did has had its time).
      eventually([&] { return !kit.top_dialog().is(); });
      if (const auto still = kit.top_dialog(); still.is())
        Reference<css::awt::XDialog>(still, UNO_QUERY_THROW)->endExecute();
    });
    show();
    driver.join();
    EXPECT_TRUE(came) << "no dialog came within 10 s";
    EXPECT_EQ(failure, "");
  }

  static writer::WriterProcess* writer_;
  document::Application& app = document::Application::instance();
  fixtures::EditionFolder folder{fixtures::EditionFolder::settings_only};
  std::filesystem::path file;
  std::shared_ptr<document::Document> doc;
  writer::awt::WriterToolkit kit{writer_->context(), nullptr};
  ui::ScopedToolkit use{kit};
};

writer::WriterProcess* WriterDialogs::writer_ = nullptr;

// JJZZ on an empty row: the year and month picked, the boxes typed (one
// through its accessible text), OK pressed: the label and the bookmarks
// in Writer's document hold what was entered, and no box complained.
TEST_F(WriterDialogs, WhatTheUserEntersInJjzzReachesTheFormsBookmarks) {
  open();
  play([&] { show_jjzz(); },
       [&](const Dialog& dialog) {
         pick(dialog, "Combo1", "2003");
         pick(dialog, "Combo2", "09");
         type(dialog, "txtJJZZ_PZDW", "  国家自然科学基金委员会 ");
         type_by_accessibility(dialog, "txtJJZZ_JJMC", "面上项目");
         type(dialog, "txtJJZZ_DJ", "一等");
         press(dialog, "btnAdd");
       });
  EXPECT_TRUE(kit.shown().empty());
  EXPECT_EQ(text::to_utf8(doc->control_caption(u"lblJJZZQK_3124")), "2003-09");
  EXPECT_EQ(bookmark(u"S_3125"), "国家自然科学基金委员会");
  EXPECT_EQ(bookmark(u"S_3126"), "面上项目");
  EXPECT_EQ(bookmark(u"S_3127"), "一等");
  EXPECT_FALSE(kit.top_dialog().is());
}

// What Load sets appears in the controls; a dialog that ends with its
// form still loaded (Esc, or a Writer that shows none) closes the form as
// its close box does, and nothing is written.
TEST_F(WriterDialogs, TheControlsShowWhatTheFormSetsAndEndingTheDialogClosesTheForm) {
  open(dialogs_test::first_row("2003-09", {{"S_3125", "某基金委"}}));
  std::string year, month, body;
  play([&] { show_jjzz(); },
       [&](const Dialog& dialog) {
         year = picked_in(dialog, "Combo1");
         month = picked_in(dialog, "Combo2");
         body = text_of(dialog, "txtJJZZ_PZDW");
         type(dialog, "txtJJZZ_PZDW", "不写入");
       });
  EXPECT_EQ(year, "2003");
  EXPECT_EQ(month, "09");
  EXPECT_EQ(body, "某基金委");
  EXPECT_EQ(bookmark(u"S_3125"), "某基金委");  // closed, not committed
  EXPECT_FALSE(kit.top_dialog().is());
}

// The keyboard as the user types on it: Enter in a text box presses OK
// (the dialog's default button) and commits; Esc closes the form as its
// close box does, writing nothing.
TEST_F(WriterDialogs, EnterPressesOkAndEscClosesTheForm) {
  open();
  for (const char* key : {"Return", "Escape"}) {
    SCOPED_TRACE(key);
    bool focused = false, gone = false;
    play([&] { show_jjzz(); },
         [&](const Dialog& dialog) {
           type(dialog, "txtJJZZ_PZDW", std::string(key) == "Return" ? "某基金委" : "不写入");
           const Reference<css::awt::XWindow2> box(control(dialog, "txtJJZZ_PZDW"), UNO_QUERY_THROW);
           focused = click_into(dialog, "txtJJZZ_PZDW", "txtJJZZ_JJMC", [&] { return box->hasFocus(); });
           writer_test::press_key(key);
           gone = eventually([&] { return !kit.top_dialog().is(); });
         });
    EXPECT_TRUE(focused);
    EXPECT_TRUE(gone) << "the key did not end the dialog";
    EXPECT_EQ(bookmark(u"S_3125"), "某基金委");
  }
}

// Every control is heard by the name the layout gives it, Tab follows the
// rows, OK is what Enter presses until the focus goes to another button;
// what code sets on the form while it is shown appears in the controls.
TEST_F(WriterDialogs, ScreenReadersHearEveryControlByItsLabelAndTabFollowsTheRows) {
  open(dialogs_test::first_row("2003-09"));
  special::JJZZ form;
  form.Num = 3124;
  form.SJ_Object = document::control_object(doc, u"lblJJZZQK_3124");
  form.load();
  kit.show_modeless(form);
  const Dialog dialog(kit.top_dialog(), UNO_QUERY_THROW);
  const std::pair<const char*, const char*> heard[] = {
      {"Combo1", "时间 年"},    {"Combo2", "时间 月"}, {"txtJJZZ_PZDW", "批准单位"}, {"txtJJZZ_JJMC", "基金名称"},
      {"txtJJZZ_DJ", "等级"},   {"btnAdd", "确定"},    {"Command1", "清除"},          {"btnClose", "关闭"}};
  std::vector<std::pair<sal_Int16, std::string>> tab_order;
  for (const auto& [name, expected] : heard) {
    EXPECT_EQ(utf8(accessible(dialog, name)->getAccessibleName()), expected) << name;
    sal_Int16 index = -1;
    Reference<css::beans::XPropertySet>(control(dialog, name)->getModel(), UNO_QUERY_THROW)
            ->getPropertyValue(ou("TabIndex")) >>= index;
    tab_order.emplace_back(index, name);
  }
  EXPECT_TRUE(std::is_sorted(tab_order.begin(), tab_order.end())) << "Tab does not follow the rows";
  // The dialog's first focus reaches this program on another thread, some
  // time after the dialog is shown (see click_into).
  EXPECT_TRUE(eventually([&] { return is_default(dialog, "btnAdd"); }));
  Reference<css::awt::XWindow>(control(dialog, "Command1"), UNO_QUERY_THROW)->setFocus();
  EXPECT_TRUE(eventually([&] { return is_default(dialog, "Command1"); }));
  EXPECT_FALSE(is_default(dialog, "btnAdd"));

  form.txtJJZZ_PZDW.set_text(u"代码写的单位");
  form.Combo1.set_list_index(form.Combo1.list_count() - 1);
  form.Command1.set_enabled(false);
  form.set_caption(u"新标题");
  EXPECT_EQ(text_of(dialog, "txtJJZZ_PZDW"), "代码写的单位");
  EXPECT_EQ(picked_in(dialog, "Combo1"), text::to_utf8(form.Combo1.items().back()));
  EXPECT_FALSE(Reference<css::awt::XWindow2>(control(dialog, "Command1"), UNO_QUERY_THROW)->isEnabled());
  EXPECT_EQ(utf8(Reference<css::accessibility::XAccessible>(kit.top_dialog(), UNO_QUERY_THROW)
                     ->getAccessibleContext()->getAccessibleName()),
            "新标题");
  form.unload();
  EXPECT_FALSE(kit.top_dialog().is());
}

// A blank approving body is refused in Writer's message box over the
// dialog; its OK, pressed by the user, goes back to the dialog with the
// focus in the box to fill, and nothing is written.
TEST_F(WriterDialogs, ARefusedEntryIsSaidInWritersMessageBoxAndTheDialogStays) {
  open(dialogs_test::first_row("2003-09", {{"S_3125", "原单位"}}));
  std::optional<std::vector<std::string>> box;
  bool focused = false;
  play([&] { show_jjzz(); },
       [&](const Dialog& dialog) {
         type(dialog, "txtJJZZ_PZDW", "   ");
         press(dialog, "btnAdd");
         eventually([&] {
           return (box = writer_test::press_in_top_window(writer_->context(), css::accessibility::AccessibleRole::ALERT)).has_value();
         });
         focused = eventually([&] {
           return Reference<css::awt::XWindow2>(control(dialog, "txtJJZZ_PZDW"), UNO_QUERY_THROW)->hasFocus();
         });
         EXPECT_TRUE(kit.top_dialog().is()) << "the dialog went with the box";
       });
  ASSERT_TRUE(box.has_value()) << "no message box came";
  EXPECT_EQ(std::count(box->begin(), box->end(), "请填写基金资助情况！"), 1);
  EXPECT_EQ(kit.shown(), std::vector<text::Text>{u"请填写基金资助情况！"});
  EXPECT_TRUE(focused);
  EXPECT_EQ(bookmark(u"S_3125"), "原单位");
}

// Writer's folder picker opens in the folder the form proposes, with the
// form's title; Select gives that folder, Cancel gives none.
TEST_F(WriterDialogs, TheFolderChooserIsWritersAndGivesTheFolderChosen) {
  for (const char* button : {"Select", "Cancel"}) {
    SCOPED_TRACE(button);
    std::optional<std::vector<std::string>> picker;
    std::thread user([&] {
      eventually([&] {
        return (picker = writer_test::press_in_top_window(writer_->context(), css::accessibility::AccessibleRole::DIALOG, button))
            .has_value();
      });
    });
    const auto chosen = kit.browse_folder(nullptr, u"选择保存位置", text::from_utf8(folder.path().string()));
    user.join();
    ASSERT_TRUE(picker.has_value()) << "no folder picker came";
    EXPECT_EQ(picker->front(), "选择保存位置");
    EXPECT_NE(std::find(picker->begin(), picker->end(), folder.path().string()), picker->end()) << "not opened in the folder";
    if (std::string(button) == "Select") EXPECT_EQ(chosen, std::optional<text::Text>(text::from_utf8(folder.path().string())));
    else EXPECT_EQ(chosen, std::nullopt);
  }
}

// A form with a control of every kind the dialogs use, kept in step both
// ways: a multi-line box keeps the model's CR LF (and shows Chr(11) as a
// line), a tick box's click is the model's, a list reports one Click per
// pick, code's values show; the rows stand one under the other and the
// frame holds its own.
class EveryKind : public ui::Form {
 public:
  EveryKind() : Form(u"frmEveryKind", u"各种控件") {
    txtNote.set_multi_line(3);
    lstItems.set_items({u"甲", u"乙", u"丙"});
    lstItems.set_visible_rows(3);
    chkOn.on_click = [this] { ++ticks; };
    lstItems.on_click = [this] { ++picks; };
    btnOk.on_click = [this] { unload(); };
    layout().row(&lblNote, {&txtNote}).row(&lblOn, {&chkOn}).row(&lblItems, {&lstItems}).row(nullptr, {&fraMore});
    layout().buttons({&btnOk});
    fraMore.layout().row(&lblInner, {&txtInner});
    set_default_button(btnOk);
  }
  ui::Label& lblNote = add<ui::Label>(u"lblNote", u"备    注：");
  ui::TextBox& txtNote = add<ui::TextBox>(u"txtNote");
  ui::Label& lblOn = add<ui::Label>(u"lblOn", u"是否在职：");
  ui::TickBox& chkOn = add<ui::TickBox>(u"chkOn", u"是");
  ui::Label& lblItems = add<ui::Label>(u"lblItems", u"类    别：");
  ui::ListBox& lstItems = add<ui::ListBox>(u"lstItems");
  ui::Frame& fraMore = add<ui::Frame>(u"fraMore", u"其他");
  ui::Label& lblInner = add<ui::Label>(u"lblInner", u"说明：");
  ui::TextBox& txtInner = add<ui::TextBox>(u"txtInner");
  ui::Button& btnOk = add<ui::Button>(u"btnOk", u"确定");
  int ticks = 0;
  int picks = 0;
};

Placement placed(const Dialog& dialog, const char* name) {
  const Reference<css::beans::XPropertySet> m(control(dialog, name)->getModel(), UNO_QUERY_THROW);
  Placement p;
  m->getPropertyValue(ou("PositionX")) >>= p.x;
  m->getPropertyValue(ou("PositionY")) >>= p.y;
  m->getPropertyValue(ou("Width")) >>= p.width;
  m->getPropertyValue(ou("Height")) >>= p.height;
  return p;
}

TEST_F(WriterDialogs, EveryKindOfControlIsKeptInStepBothWays) {
  EveryKind form;
  form.load();
  kit.show_modeless(form);
  const Dialog dialog(kit.top_dialog(), UNO_QUERY_THROW);

  type(dialog, "txtNote", "第一行\r\n第二行");
  EXPECT_EQ(form.txtNote.text(), u"第一行\r\n第二行");
  form.txtNote.set_text(u"甲\v乙");
  EXPECT_EQ(text_of(dialog, "txtNote"), "甲\r\n乙");
  EXPECT_EQ(form.txtNote.text(), u"甲\v乙");  // showing it changed nothing

  press(dialog, "chkOn");
  EXPECT_TRUE(eventually([&] { return form.chkOn.value() == ui::TickBox::ticked; }));
  EXPECT_EQ(form.ticks, 1);
  form.chkOn.set_value(ui::TickBox::greyed);
  EXPECT_EQ(Reference<css::awt::XCheckBox>(control(dialog, "chkOn"), UNO_QUERY_THROW)->getState(), 2);

  Reference<css::awt::XListBox>(control(dialog, "lstItems"), UNO_QUERY_THROW)->selectItemPos(1, true);
  EXPECT_EQ(form.lstItems.list_index(), 1);
  EXPECT_EQ(form.picks, 1);
  form.lstItems.set_list_index(2);
  EXPECT_EQ(picked_in(dialog, "lstItems"), "丙");
  EXPECT_EQ(form.picks, 2);  // code's own Click, not echoed back

  EXPECT_EQ(utf8(accessible(dialog, "chkOn")->getAccessibleName()), "是否在职 是");
  EXPECT_EQ(utf8(accessible(dialog, "txtInner")->getAccessibleName()), "说明");

  const char* rows[] = {"txtNote", "chkOn", "lstItems", "fraMore", "btnOk"};
  for (std::size_t i = 1; i < std::size(rows); ++i) {
    const Placement above = placed(dialog, rows[i - 1]);
    EXPECT_LE(above.y + above.height, placed(dialog, rows[i]).y) << rows[i] << " overlaps " << rows[i - 1];
  }
  const Placement frame = placed(dialog, "fraMore");
  const Placement inner = placed(dialog, "txtInner");
  EXPECT_TRUE(inner.x > frame.x && inner.y > frame.y && inner.x + inner.width < frame.x + frame.width &&
              inner.y + inner.height < frame.y + frame.height)
      << "the frame does not hold its box";
  form.unload();
}

// Enter in a multi-line box is a new line there, not OK; OK is not marked
// as the default button meanwhile; Esc is the close box.
TEST_F(WriterDialogs, EnterInAMultiLineBoxIsANewLine) {
  EveryKind form;
  bool marked = true, still_loaded = false;
  text::Text typed;
  play([&] { ui::show_modal(form); },
       [&](const Dialog& dialog) {
         // The box's own text window takes the focus, the form hears it.
         if (!click_into(dialog, "txtNote", "txtInner", [&] { return form.focus() == &form.txtNote; }))
           throw std::runtime_error("the box got no focus");
         marked = is_default(dialog, "btnOk");
         writer_test::press_key("Return");
         eventually([&] { return !form.txtNote.text().empty(); });
         typed = form.txtNote.text();
         still_loaded = form.loaded();
         writer_test::press_key("Escape");
         eventually([&] { return !form.loaded(); });
       });
  EXPECT_FALSE(marked);
  EXPECT_EQ(typed, u"\r\n");
  EXPECT_TRUE(still_loaded);
  EXPECT_EQ(form.unload_reason(), ui::UnloadReason::close_box);
}

// A headless Writer cancels every dialog: the form closes as by its close
// box at once, and nothing waits.
TEST(HeadlessWriterDialogs, ADialogThatWriterDoesNotShowClosesTheFormAtOnce) {
  const auto headless = writer::WriterProcess::start(120s);
  writer::awt::WriterToolkit headless_kit(headless->context(), nullptr);
  ui::ScopedToolkit use(headless_kit);
  EveryKind form;
  const auto started = std::chrono::steady_clock::now();
  ui::show_modal(form);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(form.state(), ui::FormState::unloaded);
  EXPECT_EQ(form.unload_reason(), ui::UnloadReason::close_box);
}

}  // namespace
