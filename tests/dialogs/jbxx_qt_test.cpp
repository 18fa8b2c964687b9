// JBXX in Qt widgets, in the edition the program is built for: every row
// with its caption, the picked names shown but not typed, what a screen
// reader hears, Tab through the rows, Enter pressing OK (确定) and Esc
// closing without a write.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/form_object.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/jbxx_section.h"
#include "tests/dialogs/qt_widgets.h"

using dialogs_test::child;

namespace {

const bool special_edition = core::edition().kind == core::Edition::special;

struct Edition {
  std::vector<std::pair<const char*, const char*>> captions;  // labels, buttons
  std::vector<const char*> tab_order;                        // every control Tab reaches
  std::vector<const char*> picked;                           // shown, not typed
};

const Edition& edition() {
  static const Edition special_edition_data = {
      .captions = {{"Label1", "姓名："}, {"Label2", "性别："}, {"Label3", "出生日期："}, {"Label16", "年"},
                   {"Label17", "月"}, {"Label18", "日"}, {"Label5", "党派："}, {"Label6", "民族："},
                   {"CommandButton2", "↑"}, {"Label4", "身份证号："}, {"Label25", "职称及人才项目称号"},
                   {"Label7", "进站时间"}, {"Label10", "："}, {"Label19", "年"}, {"Label20", "月"},
                   {"Label8", "出站时间"}, {"Label14", "："}, {"Label21", "年"}, {"Label22", "月"},
                   {"Label9", "拟延长在站时间："}, {"Label15", "："}, {"Label23", "年"}, {"Label24", "月"},
                   {"Label11", "流动站名称："}, {"Command1", "↑"}, {"Label12", "流动站单位:"}, {"Command2", "↑"},
                   {"Label13", "工作站单位:"}, {"Command3", "↑"}, {"btnInfo", "确定"}, {"CommandButton3", "清除"},
                   {"btnClose", "关闭"}},
      .tab_order = {"txtName", "cboSex", "Combo1", "Combo2", "Combo3", "txtDP", "CommandButton2", "txtIDCard",
                    "txtZCJRCXMCH", "Combo4", "Combo5", "Combo6", "Combo7", "Combo8", "Combo9", "txtYJXK",
                    "Command1", "txtLDZ", "Command2", "txtGZZ", "Command3", "btnInfo", "CommandButton3", "btnClose"},
      .picked = {"txtMZ"},
  };
  static const Edition general_edition = {
      .captions = {{"Label1", "姓    名："}, {"Label2", "性别："}, {"Label3", "出生日期："}, {"Label4", "身份证号："},
                   {"Label5", "国籍："}, {"CommandButton1", "↑"}, {"Label6", "民族："}, {"CommandButton2", "↑"},
                   {"Label7", "进站时间："}, {"Label8", "预计出站时间："}, {"btnInfo", "确定"},
                   {"CommandButton3", "清除"}, {"btnClose", "关闭"}},
      .tab_order = {"txtName", "cboSex", "txtYear_1", "txtIDCard", "CommandButton1", "CommandButton2", "txtYear_2",
                    "txtYear_3", "btnInfo", "CommandButton3", "btnClose"},
      .picked = {"txtGJ", "txtMZ"},
  };
  return special_edition ? special_edition_data : general_edition;
}

// A section OK accepts as it stands.
const dialogs_test::Changes& acceptable() { return dialogs_test::jbxx_filled(); }

class JbxxQt : public dialogs_test::JbxxTest {
 protected:
  // Shows JBXX in Qt and runs `user` on its window once it is up.
  void show_in_qt(std::function<void(QWidget*)> user) {
    dialogs_test::when_dialog_shows(std::move(user));
    automation::make_object<core::FormObject>()->ShowForm_JBXX();
  }
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt{qt};
};

}  // namespace

TEST_F(JbxxQt, EveryRowShowsItsCaptionAndPickedNamesAreNotTyped) {
  open(acceptable());
  show_in_qt([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("基本信息"));
    for (auto [name, caption] : edition().captions) {
      QWidget* w = child<QWidget>(dialog, QString::fromUtf8(name));
      if (!w) continue;
      if (auto* label = qobject_cast<QLabel*>(w)) EXPECT_EQ(label->text(), QString::fromUtf8(caption)) << name;
      else EXPECT_EQ(static_cast<QPushButton*>(w)->text(), QString::fromUtf8(caption)) << name;
    }
    for (const char* name : edition().picked) {
      if (auto* box = child<QLineEdit>(dialog, name)) {
        EXPECT_FALSE(box->isEnabled()) << name;
      }
    }
    EXPECT_TRUE(child<QPushButton>(dialog, "btnInfo")->isDefault());
    EXPECT_EQ(child<QLineEdit>(dialog, "txtName")->text(), QStringLiteral("张三"));
    if (special_edition) {
      auto* years = child<QComboBox>(dialog, "Combo1");
      EXPECT_EQ(years->itemText(0), QStringLiteral("1960"));
      EXPECT_EQ(years->currentText(), QStringLiteral("1981"));
    }
  });
}

TEST_F(JbxxQt, ScreenReadersHearEveryFieldByItsLabel) {
  open();
  show_in_qt([](QWidget* dialog) {
    if (special_edition) {
      dialogs_test::expect_heard(
          dialog, {{"txtName", "姓名"}, {"cboSex", "性别"}, {"Combo1", "出生日期 年"}, {"Combo2", "出生日期 月"},
                   {"Combo3", "出生日期 日"}, {"txtDP", "党派"}, {"txtMZ", "民族"}, {"txtIDCard", "身份证号"},
                   {"txtZCJRCXMCH", "职称及人才项目称号"}, {"Combo4", "进站时间 年"}, {"Combo5", "进站时间 月"},
                   {"Combo6", "出站时间 年"}, {"Combo7", "出站时间 月"}, {"Combo8", "拟延长在站时间 年"},
                   {"Combo9", "拟延长在站时间 月"}, {"txtYJXK", "流动站名称"}, {"txtLDZ", "流动站单位"},
                   {"txtGZZ", "工作站单位"}, {"CommandButton2", "民族 ↑"}, {"Command1", "流动站名称 ↑"},
                   {"Command3", "工作站单位 ↑"}, {"btnInfo", "确定"}});
    } else {
      dialogs_test::expect_heard(
          dialog, {{"txtName", "姓名"}, {"cboSex", "性别"}, {"txtYear_1", "出生日期"}, {"txtIDCard", "身份证号"},
                   {"txtGJ", "国籍"}, {"txtMZ", "民族"}, {"txtYear_2", "进站时间"}, {"txtYear_3", "预计出站时间"},
                   {"CommandButton1", "国籍 ↑"}, {"btnInfo", "确定"}});
    }
  });
}

TEST_F(JbxxQt, TabFollowsTheRows) {
  open();
  std::vector<std::string> reached;
  show_in_qt([&reached](QWidget* dialog) {
    dialog->activateWindow();
    QWidget* first = child<QWidget>(dialog, "txtName");
    first->setFocus();
    QApplication::processEvents();
    for (std::size_t i = 0; i < edition().tab_order.size(); ++i) {
      QWidget* now = QApplication::focusWidget();
      ASSERT_NE(now, nullptr);
      reached.push_back(now->objectName().toStdString());
      QTest::keyClick(now, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), first);  // and round again
  });
  EXPECT_EQ(reached, std::vector<std::string>(edition().tab_order.begin(), edition().tab_order.end()));
}

TEST_F(JbxxQt, EnterPressesOkAndEscClosesWithoutWriting) {
  open(acceptable());
  auto press = [this](int key) {
    show_in_qt([key](QWidget* dialog) {
      auto* name = child<QLineEdit>(dialog, "txtName");
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, "Li Si");
      QTest::keyClick(name, static_cast<Qt::Key>(key));
    });
  };
  press(Qt::Key_Escape);
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->control_caption(u"lblName"), u"张三");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  press(Qt::Key_Return);
  EXPECT_EQ(doc->control_caption(u"lblName"), u"Li Si");
  EXPECT_NE(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}
