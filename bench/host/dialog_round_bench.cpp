// What the applicant waits for around a dialog in the window: from the click
// on the applicant's area to the applicant dialog painted, and from the
// dialog closed to the form updated behind it, closed with 取消 (nothing
// changed) and with 确定 (its fields written). Goals: under 20 ms each.
// The window is formdesk's over the special edition's template, the dialog
// the edition's own SQZ in Qt widgets, offscreen.
//
//   QT_QPA_PLATFORM=offscreen build/bin/dialog_round_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "core/form_object.h"
#include "dialogs/sqz.h"
#include "host/app/form_window.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/fixtures/edition_folder.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/recording_objects.h"
#include "tests/host/scratch_user_folders.h"

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

double ms(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What an applicant types into SQZ before 确定 (a unit as the picker
// leaves it), each time a little different so that something changes.
void fill(dialogs::SQZ& sqz) {
  static int round = 0;
  ++round;
  sqz.txtUserName.set_text(u"林书远");
  sqz.txtID.set_text(u"47291");
  sqz.txtSZDW.set_text(u"浙江大学");
  sqz.txtXMMC.set_text(u"异构众核程序自动并行化 " + text::from_utf8(std::to_string(round)));
  sqz.txtYJFX.set_text(u"编译优化");
  sqz.txtTXDZ.set_text(u"浙江省杭州市西湖区余杭塘路866号");
  sqz.txtZip.set_text(u"310058");
  sqz.txtYear.set_text(u"2024");
  sqz.txtMonth.set_text(u"3");
  sqz.txtDay.set_text(u"18");
}

// One round: the click, the dialog painted, `button` pressed in it, the
// form drawn again. The two spans are written to `to_dialog` and `back`.
void round_trip(host::FormWindow& window, const char* button, double& to_dialog, double& back) {
  const clock_type::time_point clicked = clock_type::now();
  clock_type::time_point closed;
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    auto* dialog = dynamic_cast<ui::qt::FormDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    dialog->repaint();
    to_dialog = ms(clock_type::now() - clicked);
    if (std::string_view(button) == "CommandButton1")
      if (auto* sqz = dynamic_cast<dialogs::SQZ*>(dialog->form())) fill(*sqz);  // as the applicant typed it
    closed = clock_type::now();
    dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
  });
  timer->start();
  window.activate(host::to_url({host::FormLink::Kind::control, QStringLiteral("lblUserName")}));
  QApplication::processEvents();
  window.repaint();
  back = ms(clock_type::now() - closed);
}

void BM_DialogRound(benchmark::State& state, const char* button, bool measure_back) {
  automation::enter_apartment();
  fixtures::EditionFolder edition(fixtures::EditionFolder::settings_only);
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx", form);
  host_test::RecordingObjects objects;
  objects.add_member(u"ShowForm_SQZ", 0, [](auto&) {
    automation::make_object<core::FormObject>()->call(u"ShowForm_SQZ", {});
    return automation::Variant();
  });
  host::FormWindow window(objects);
  ui::qt::QtToolkit toolkit(&window);
  ui::ScopedToolkit installed(toolkit);
  window.resize(980, 760);
  window.show();
  window.open_form(QString::fromStdString(form.string()));
  QApplication::processEvents();
  for (auto _ : state) {
    double to_dialog = 0, back = 0;
    round_trip(window, button, to_dialog, back);
    state.SetIterationTime((measure_back ? back : to_dialog) / 1000.0);
  }
  window.close();
  document::Application::instance().close_all();
}
BENCHMARK_CAPTURE(BM_DialogRound, click_to_painted_dialog, "CommandButton2", false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DialogRound, cancelled_to_updated_form, "CommandButton2", true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DialogRound, ok_to_updated_form, "CommandButton1", true)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  host_test::ScratchUserFolders folders;  // nothing measured here makes a PDF
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
