// CGJL in Qt widgets: the window shows the texts of the mode it was opened
// in, and a row is filled with the keyboard alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/form_object.h"
#include "editions/special/cgjl.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/cgjl_section.h"
#include "tests/dialogs/qt_widgets.h"

using dialogs_test::child;
using dialogs_test::type_into;
using dialogs_test::when_dialog_shows;

namespace {

class CgjlQt : public dialogs_test::DialogTest {
 protected:
  CgjlQt() : DialogTest(dialogs_test::cgjl_section) {}
};

}  // namespace

TEST_F(CgjlQt, TheWindowShowsAndScreenReadersHearTheTextsOfItsMode) {
  open();
  struct Case {
    std::int16_t mode;
    const char* title;
    const char* name_caption;
    const char* grade_caption;
    const char* name_heard;
    const char* grade_heard;
  };
  for (const Case& c : {Case{1, "获科技奖励情况", "奖励名称：", "等    级：", "奖励名称", "等级"},
                        Case{2, "获荣誉称号情况", "荣誉称号：", "级    别：", "荣誉称号", "级别"}}) {
    SCOPED_TRACE(c.mode);
    special::CGJL form;
    form.Num = 3176;
    form.Mtype = c.mode;
    form.SJ_Object = label(u"lblCGJLQK_3176");
    form.load();
    ui::qt::FormDialog dialog(form, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(child<QLabel>(&dialog, "Label3")->text(), QString::fromUtf8(c.name_caption));
    EXPECT_EQ(child<QLabel>(&dialog, "Label4")->text(), QString::fromUtf8(c.grade_caption));
    EXPECT_EQ(child<QLabel>(&dialog, "Label2")->text(), QStringLiteral("批准单位："));
    EXPECT_TRUE(child<QPushButton>(&dialog, "btnAdd")->isDefault());
    dialog.show();
    dialogs_test::expect_heard(&dialog, {{"Combo1", "时间 年"},
                                         {"Combo2", "时间 月"},
                                         {"txtCGJL_PZDW", "批准单位"},
                                         {"txtCGJL_JLMC", c.name_heard},
                                         {"txtCGJL_DJ", c.grade_heard}});
    form.unload();
  }
}

TEST_F(CgjlQt, EnterInTheApprovingBodyFillsAnHonourRow) {
  open({.captions = {{"lblCGJLQK_3176", "[录入修改]"}}, .bookmarks = {{"S_3177", ""}}});
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt(qt);
  when_dialog_shows([](QWidget* dialog) {
    dialog->findChild<QWidget*>("Combo2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 02
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type_into(QApplication::focusWidget(), QStringLiteral("某市政府"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  std::vector<automation::Variant> args{automation::Variant(std::int16_t(3176)), automation::Variant(std::int16_t(2)),
                                        automation::Variant(label(u"lblCGJLQK_3176"))};
  automation::make_object<core::FormObject>()->call(u"ShowForm_CGJL", args);
  EXPECT_EQ(doc->control_caption(u"lblCGJLQK_3176"), u"1960-02");
  EXPECT_EQ(doc->bookmark_text(u"S_3177"), u"某市政府");
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_10");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}
