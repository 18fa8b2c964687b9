#include "finalcopy/bhcl.h"

#include <filesystem>

#include "finalcopy/conversion_steps.h"
#include "finalcopy/copy_names.h"
#include "macroform/steps.h"
#include "macroform/word.h"
#include "platform/automation/error.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ui/message.h"

namespace finalcopy {

namespace fs = std::filesystem;

using macroform::word;

namespace {

fs::path file_path(text::TextView path) { return fs::path(text::to_utf8(path)); }

// Where the copy that did not become the final copy is.
text::Text where_unfinished(const CopyTarget& target) {
  return u"\n没有完成的副本是“" + target.unfinished + u"”，它不是最终的副本。";
}

}  // namespace

ui::FormSlot<BHCL>& bhcl_form() {
  static ui::FormSlot<BHCL> slot;
  return slot;
}

BHCL::BHCL() : ui::Form(u"BHCL", u"") {
  set_border_style(ui::BorderStyle::none);
  set_show_in_taskbar(false);
  set_client_size_twips(3240, 705);
  layout().row(nullptr, {&Label1});
}

void BHCL::on_load() {
  // Steps 1 to 5 all run; the last error decides.
  macroform::Steps steps(macroform::OnError::skip_and_report);
  steps.run([&] { unprotect(); });
  steps.run([&] { ConvertCopy(); });
  steps.run([&] { MyQvd().Protect_1(); });
  steps.run([&] { word().active_document()->save_as(); });
  steps.run([&] { unload(); });
  const CopyTarget target = copy_target(folder, file_name);
  if (steps.failed()) {
    // The copy stays open, protected and saved as far as it got, under the
    // name that says it is unfinished.
    ui::show_message(u"处理失败！（原因：" + steps.last_error()->description() + u"）" + where_unfinished(target));
    return;
  }

  // From here on nothing is reported: each step is tried, then the next.
  macroform::Steps rest(macroform::OnError::skip_silently);
  bool closed = false;
  rest.run([&] {
    word().close(word().active_document());
    closed = true;
  });
  // Converted, protected and saved: only now does the copy get its name.
  try {
    if (!closed) automation::raise(automation::error::file_error, u"副本没能关闭");
    ooxml::rename_file(file_path(target.unfinished), file_path(target.path));
  } catch (const automation::AutomationError& e) {
    ui::show_message(u"处理失败！（原因：" + e.description() + u"）" + where_unfinished(target));
    return;
  }
  SavePdf(target.path);
  rest.run([&] { word().print_service().ready_to_print(file_path(target.path)); });
  bool print = false;
  rest.run([&] { print = ui::ask_yes_no(u"处理完成，请将生成的文件（" + target.name + u"）打印！现在打印吗？"); });
  if (print) PrintCopy(target.path);
}

void BHCL::ConvertCopy() {
  convert_copy(word().active_document(), conversion_steps(), MyQvd().Set_SBM().to_text());
}

void BHCL::SavePdf(const text::Text& path) {
  const text::Text pdf = text::left(path, path.size() - text::Text(copy_extension).size()) + u".pdf";
  auto refuse = [&](const text::Text& why) {
    ui::show_status(u"");
    try {
      ui::show_message(u"未能生成PDF：" + why);
    } catch (const automation::AutomationError&) {
    }
  };
  // The copy replaces the file of its name; the PDF beside it may be the
  // user's own, so it is replaced only when the user says so.
  std::error_code ec;
  const fs::file_status existing = fs::symlink_status(file_path(pdf), ec);
  if (fs::is_symlink(existing)) return refuse(pdf + u" 是一个符号链接，不会写入它指向的文件");
  if (fs::exists(existing)) {
    bool replace = false;
    try {
      replace = ui::ask_yes_no(u"文件“" + pdf + u"”已存在，要用新生成的PDF替换它吗？");
    } catch (const automation::AutomationError&) {
    }
    if (!replace) {
      ui::show_status(u"未生成PDF：保留了原有的文件 " + pdf);
      return;
    }
  }
  try {
    ui::show_status(u"正在生成PDF……");
    word().print_service().save_as_pdf(file_path(path), file_path(pdf));
    ui::show_status(u"已另存为PDF：" + pdf);
  } catch (const automation::AutomationError& e) {
    refuse(e.description());
  }
}

void BHCL::PrintCopy(const text::Text& path) {
  // A print instance that cannot start prints nothing and says nothing.
  try {
    word().print_service().print(file_path(path));
  } catch (const automation::AutomationError&) {
  }
}

}  // namespace finalcopy
