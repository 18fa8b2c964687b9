// Both generated templates in the window: every content control is drawn
// as a clickable area, and a click on every bound control reaches its
// binding (a recording stand-in takes the calls).

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>

#include <ostream>
#include <string>
#include <vector>

#include "host/app/form_window.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/recording_objects.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;
using host::FormLink;

struct Edition {
  const char* name;
  std::vector<const char*> free_text;  // bookmarks the applicant types into
  // Areas by what the form calls them (a control, a check box or a free-text bookmark).
  std::vector<std::pair<const char*, const char*>> captions;
};

void PrintTo(const Edition& e, std::ostream* os) { *os << e.name; }

class TemplateView : public ::testing::TestWithParam<Edition> {};

TEST_P(TemplateView, EveryControlIsDrawnAndEveryBoundOneReachesItsBinding) {
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  const fs::path file = folder.path() / (std::string(GetParam().name) + ".docx");
  fs::copy_file(fs::path(FD_FORMS_DIR) / file.filename(), file);

  bindings::Bindings bound;
  {
    auto doc = document::Document::open(file);
    bound = bindings::read_document_bindings(*doc);
  }
  host_test::RecordingObjects objects;
  auto offer = [&](const std::vector<bindings::Call>& calls) {
    for (const bindings::Call& c : calls) objects.add_member(c.member, static_cast<int>(c.args.size()));
  };
  for (const auto& b : bound.bindings) offer(b.calls);
  for (const auto& a : bound.actions) offer(a.calls);

  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  const auto doc = window.session()->document();
  const auto names = doc->control_names();
  ASSERT_FALSE(names.empty());
  for (const text::Text& name : names) {
    SCOPED_TRACE(text::to_utf8(name));
    const QString q = QString::fromStdU16String(name);
    const bool drawn = window.rendered().find_area(FormLink::Kind::control, q) ||
                       window.rendered().find_area(FormLink::Kind::checkbox, q) ||
                       (q.startsWith("area_") && window.rendered().find_area(FormLink::Kind::free_text, q.mid(5)));
    EXPECT_TRUE(drawn);
  }

  for (const char* bookmark : GetParam().free_text)
    EXPECT_TRUE(window.rendered().find_area(FormLink::Kind::free_text, QString::fromUtf8(bookmark))) << bookmark;

  // Every area goes by the form's own words, never by an internal name.
  const QRegularExpression internal(QStringLiteral("S_\\d|lbl|lab_|Label_|label_|CheckBox|ckb|WP_"));
  for (const host::ClickableArea& area : window.rendered().areas) {
    SCOPED_TRACE(area.link.name.toStdString());
    EXPECT_FALSE(area.caption.isEmpty());
    EXPECT_FALSE(area.caption.contains(internal)) << area.caption.toStdString();
  }
  for (auto [name, caption] : GetParam().captions) {
    const QString q = QString::fromUtf8(name);
    const host::ClickableArea* area = window.rendered().find_area(FormLink::Kind::control, q);
    if (!area) area = window.rendered().find_area(FormLink::Kind::checkbox, q);
    if (!area) area = window.rendered().find_area(FormLink::Kind::free_text, q);
    ASSERT_NE(area, nullptr) << name;
    EXPECT_EQ(area->caption, QString::fromUtf8(caption)) << name;
  }
  // A code cell that the picker fills does nothing on a click: not drawn as an area to click.
  if (const host::ClickableArea* code = window.rendered().find_area(FormLink::Kind::control, "Label_3001")) {
    EXPECT_FALSE(code->active);
  }

  ASSERT_FALSE(bound.bindings.empty());
  for (const bindings::Binding& b : bound.bindings) {
    SCOPED_TRACE(text::to_utf8(b.control));
    const QString q = QString::fromStdU16String(b.control);
    ASSERT_TRUE(window.rendered().find_area(FormLink::Kind::control, q));
    objects.calls.clear();
    window.activate(host::to_url({FormLink::Kind::control, q}));
    ASSERT_EQ(objects.calls.size(), b.calls.size());
    for (std::size_t i = 0; i < b.calls.size(); ++i) EXPECT_EQ(objects.calls[i].member, b.calls[i].member);
  }
  EXPECT_EQ(window.session()->actions().size(), bound.actions.size());
  document::Application::instance().close_all();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, TemplateView,
                         ::testing::Values(Edition{"Kelvane",
                                                   {"S_1015"},
                                                   {{"lab_3001_1", "一级学科"},
                                                    {"Label_3001", "一级学科代码"},
                                                    {"lblXL_3024", "四、主要学习经历（从大学开始） 第 2 行"},
                                                    {"CheckBox1131", "是否为在职博士后 否"},
                                                    {"S_1015", "其他需要说明的情况"}}},
                                           Edition{"Tavrin",
                                                   {"S_3072", "S_5001", "S_5002"},
                                                   {{"lab_3006_1", "项目是否涉密 是"},
                                                    {"label_3006", "所在地区"},
                                                    {"ckbGZZ", "招收类型 工作站"},
                                                    {"S_3072", "八、曾获得的研究成果"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
