// After a change the window brings the page it shows up to date in place,
// redrawing only the paragraphs and cells that changed: the page must then
// be exactly what a fresh rendering of the form shows, for every kind of
// change a dialog or the applicant makes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QTextBlock>
#include <QTextDocument>

#include "host/app/document_renderer.h"
#include "host/app/form_window.h"
#include "host/app/style_sheet.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/recording_objects.h"

namespace {

namespace fs = std::filesystem;
using host::FormLink;

// The first paragraph where two pages differ, for the failure message.
std::string first_difference(const QTextDocument& a, const QTextDocument& b) {
  // Both pages are walked in step, and the walk stops where the shorter one ends. A page that
  // merely has extra paragraphs at its end is therefore reported by the block counts on the last
  // line.
  QTextBlock x = a.begin(), y = b.begin();
  for (int i = 0; x.isValid() && y.isValid(); x = x.next(), y = y.next(), ++i) {
    QTextDocument one, other;
    // The cheap whole-paragraph checks come first; the pieces inside are looked at only when these
    // agree.
    if (x.text() != y.text() || !(x.blockFormat() == y.blockFormat()) || !(x.charFormat() == y.charFormat()))
      return "block " + std::to_string(i) + ": «" + x.text().toStdString() + "» / «" + y.text().toStdString() + "»";
    // Both blocks hold the same text here, so pieces cut at different places show up as unequal
    // piece text before either side runs out.
    auto f = x.begin(), g = y.begin();
    for (; !f.atEnd() && !g.atEnd(); ++f, ++g)
      if (f.fragment().text() != g.fragment().text() || !(f.fragment().charFormat() == g.fragment().charFormat())) {
        std::string props;
        // The two property maps are held as copies so that begin and end come from the same
        // container. In the message a bare number is a property that the second page lacks or sets
        // otherwise, and a "+" marks one found only there: " 5 +7" means 5 differs and 7 is extra.
        const auto p = f.fragment().charFormat().properties(), q = g.fragment().charFormat().properties();
        for (auto it = p.begin(); it != p.end(); ++it)
          if (!q.contains(it.key()) || q.value(it.key()) != it.value()) props += " " + std::to_string(it.key());
        for (auto it = q.begin(); it != q.end(); ++it)
          if (!p.contains(it.key())) props += " +" + std::to_string(it.key());
        return "block " + std::to_string(i) + " piece «" + f.fragment().text().toStdString() + "» props" + props;
      }
  }
  // Equal counts here mean that the difference lies in something not compared above, such as a
  // table's own format.
  return "block count " + std::to_string(a.blockCount()) + " / " + std::to_string(b.blockCount());
}

class PageUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    file = folder.path() / "Kelvane.docx";
    fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", file);
    window = std::make_unique<host::FormWindow>(objects);
    window->resize(980, 760);
    // A fatal failure in SetUp keeps the test body from running, so doc() is not reached without
    // an open form.
    ASSERT_TRUE(window->open_form(QString::fromStdString(file.string())));
    // As a dialog does before it writes.
    doc().unprotect(text::from_utf8(fixtures::sample_setting(FD_SPECIAL_SETTINGS, "protection_password")));
    // Whatever unprotecting alters is drawn now; otherwise the "nothing" case could see a change
    // it did not make.
    window->refresh();
  }
  void TearDown() override {
    // The window goes before the documents are closed, because its session still points at one of
    // them.
    window.reset();
    document::Application::instance().close_all();
  }

  document::Document& doc() { return *window->session()->document(); }

  // Makes the change, has the window draw it, and compares the page with a
  // fresh rendering. `in_place`: the page was patched, not replaced;
  // `changes`: the page looks different afterwards.
  void expect_as_fresh(const std::function<void()>& change, bool in_place, bool changes = true) {
    // A replaced page may be gone after refresh, so its HTML is taken beforehand and the old
    // pointer serves only for comparing addresses.
    const QTextDocument* before = window->rendered().text.get();
    const QString html_before = before->toHtml();
    change();
    window->refresh();
    const QTextDocument& shown = *window->rendered().text;
    EXPECT_EQ(&shown == before, in_place);
    EXPECT_EQ(shown.toHtml() != html_before, changes);

    host::RenderOptions options;
    // Which controls can be clicked depends on the session's bindings, so the fresh rendering asks
    // the same session; otherwise the areas compared below could differ for that reason alone.
    options.control_acts = [this](const QString& c) { return window->session()->has_binding(c.toStdU16String()); };
    const host::RenderedDocument fresh = host::render_document(
        doc().main_xml(), host::StyleSheet::parse(doc().custom_part("/word/styles.xml")), options);
    EXPECT_EQ(shown.toPlainText(), fresh.text->toPlainText());
    EXPECT_EQ(shown.toHtml(), fresh.text->toHtml()) << first_difference(shown, *fresh.text);
    // With equal sizes and every fresh name found below, the window can hold no stale bookmark of
    // a deleted or renamed range.
    EXPECT_EQ(window->rendered().bookmarks.size(), fresh.bookmarks.size());
    for (const auto& [name, range] : fresh.bookmarks) {
      const auto at = window->rendered().bookmarks.find(name);
      // A fatal failure leaves only this helper, so the test goes on with its next case.
      ASSERT_NE(at, window->rendered().bookmarks.end()) << name.toStdString();
      // Positions count from the start of the page. When a caption grows by two characters, every
      // bookmark after it must move by two, even in paragraphs that were not redrawn.
      EXPECT_EQ(at->second.start, range.start) << name.toStdString();
      EXPECT_EQ(at->second.end, range.end) << name.toStdString();
    }
    // The loop indexes both lists with the same i, so unequal sizes must stop here. The order of
    // the areas is compared too.
    ASSERT_EQ(window->rendered().areas.size(), fresh.areas.size());
    for (std::size_t i = 0; i < fresh.areas.size(); ++i) {
      const host::ClickableArea& a = window->rendered().areas[i];
      const host::ClickableArea& b = fresh.areas[i];
      EXPECT_EQ(a.link.name, b.link.name);
      EXPECT_EQ(a.caption, b.caption) << b.link.name.toStdString();
      EXPECT_EQ(a.range.start, b.range.start) << b.link.name.toStdString();
      EXPECT_EQ(a.range.end, b.range.end) << b.link.name.toStdString();
    }
  }

  fixtures::ScratchDir folder;
  fs::path file;
  host_test::RecordingObjects objects;
  std::unique_ptr<host::FormWindow> window;
};

TEST_F(PageUpdate, EachKindOfChangeLeavesThePageAsAFreshRenderingShowsIt) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool in_place;
    bool changes = true;
  };
  // The cases share one window and run in this order, each starting from the page the last one
  // left: the undo needs the tick before it, and the return to one line needs the four lines
  // before it. Only those two changes in the number of lines expect a new page instead of a
  // patched one.
  const std::vector<Case> cases = {
      {"nothing", [] {}, true, false},
      {"a label's caption", [&] { doc().set_control_caption(u"lblUserName", u"林书远"); }, true},
      {"a caption long enough to wrap its cell",
       [&] { doc().set_control_caption(u"lab_3001_1", u"计算机科学与技术、软件工程、网络空间安全与信息与通信工程交叉"); },
       true},
      {"a bookmark in a table cell", [&] { doc().set_bookmark_text(u"S_3001", u"0812"); }, true},
      {"a cell", [&] { doc().set_cell_text(1, 1, 1, u"北京大学"); }, true},
      {"a tick", [&] { window->activate(host::to_url({FormLink::Kind::checkbox, "CheckBox1131"})); }, true},
      {"undo of the tick", [&] { window->undo(); }, true},
      {"one line of free text", [&] { window->session()->set_free_text(u"S_1015", u"无"); }, true},
      {"free text of several lines",
       [&] { window->session()->set_free_text(u"S_1015", u"第一行\n第二行\n\n第四行"); }, false},
      {"the free text back to one line", [&] { window->session()->set_free_text(u"S_1015", u"无"); }, false},
      {"a caption emptied", [&] { doc().set_control_caption(u"lblUserName", u""); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_as_fresh(c.change, c.in_place, c.changes);
  }
}

}  // namespace
