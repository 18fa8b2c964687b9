#include "finalcopy/wjbf.h"

#include <filesystem>
#include <optional>

#include "finalcopy/bhcl.h"
#include "finalcopy/copy_names.h"
#include "finalcopy/macro_warning.h"
#include "macroform/entry_marker.h"
#include "macroform/steps.h"
#include "macroform/word.h"
#include "picker/module1.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/ooxml_error.h"
#include "platform/ui/message.h"

namespace finalcopy {

namespace fs = std::filesystem;
using macroform::word;

namespace {

fs::path file_path(text::TextView path) { return fs::path(text::to_utf8(path)); }

// The form's file copied to the target's unfinished name, replacing a file
// of that name only once the copy is complete. The form itself is never its
// own copy. Not flushed here: the conversion saves the copy, flushed, right
// after. The closed form, when it is the file copied, offers its parts to
// the copy: opening the copy then parses nothing again.
void copy_form(const std::shared_ptr<document::Document>& form, const fs::path& source, const CopyTarget& target) {
  for (const Text& name : {target.unfinished, target.path}) {
    std::error_code ec;
    if (fs::equivalent(source, file_path(name), ec))
      ooxml::raise_file_error(file_path(name), "复制的目标就是表单本身，请换一个文件名称或文件夹");
  }
  const ooxml::FileStamp copy =
      ooxml::copy_file_atomically(source, file_path(target.unfinished), ooxml::Flush::left_to_the_system);
  std::error_code ec;
  if (form && fs::equivalent(source, form->full_name(), ec))
    form->offer_parts_to_copy(file_path(target.unfinished), copy);
}

// Why the copy cannot take `target`'s name, before anything is written:
// the name itself, or a symbolic link already standing there (the copy
// never writes through one).
std::optional<Text> copy_name_refused(const CopyTarget& target) {
  if (auto problem = copy_name_problem(target.name)) return problem;
  for (const Text& name : {target.path, target.unfinished}) {
    std::error_code ec;
    if (fs::is_symlink(file_path(name), ec))
      return u"文件夹中的“" + text::from_utf8(file_path(name).filename().string()) +
             u"”是一个符号链接，副本不会写入它所指向的文件，请换一个文件名称！";
  }
  return std::nullopt;
}

// The active form saved. A read-only form that the host lets be filled in
// keeps its saves in memory: it is not saved, and closing it would lose them.
void save_form() {
  const auto form = word().active_document();
  form->save_as();
  if (!form->saved())
    automation::raise(automation::error::file_error,
                      form->read_only() ? form->read_only()->message : text::Text(u"表单没有保存"));
}

}  // namespace

WJBF::WJBF() : ui::Form(u"WJBF", u"文件保护") {
  set_client_size_twips(5025, 2070);
  Text1.set_enabled(false);
  Text1.set_width_chars(36);
  Frame1.layout().row(&Label1, {&Text1, &Command3}).row(&Label2, {&Text2});
  layout().row(nullptr, {&Frame1}).buttons({&Command1, &Command2});
  set_default_button(Command1);

  Command3.on_click = [this] { Command3_Click(); };
  Command1.on_click = [this] { Command1_Click(); };
  Command2.on_click = [this] { unload(); };
}

void WJBF::on_load() {
  const picker::Module1& request = picker::module1();
  Text1.set_text(MyConnDb().GetPath(request.CopySourcePath));
  Text2.set_text(default_copy_name(request.CopyFileName, request.CopyQvdName, request.CopyQvdPdid));
}

void WJBF::Command3_Click() {
  // The chooser opens in the folder proposed (or typed); a cancelled browse
  // clears the folder.
  Text1.set_text(ui::toolkit().browse_folder(this, u"请选择源文件夹路径：", Text1.text()).value_or(Text()));
}

bool WJBF::entries_complete() {
  if (text::is_blank(Text1.text())) {
    ui::show_message(u"请选择文件路径！");
    Command3.set_focus();
    return false;
  }
  if (text::is_blank(Text2.text())) {
    ui::show_message(u"请填写文件名称！");
    Text2.set_focus();
    return false;
  }
  if (const auto refused = copy_name_refused(copy_target(Text1.text(), Text2.text()))) {
    ui::show_message(*refused);
    Text2.set_focus();
    return false;
  }
  return true;
}

void WJBF::mark_unit_choice() {
  const auto form = word().active_document();
  bool chosen = true;  // a caption that cannot be read counts as chosen
  try {
    const Text caption = form->control_caption(u"lab_3004_1");
    chosen = caption != macroform::entry_marker && !caption.empty();
  } catch (const automation::AutomationError&) {
  }
  form->set_bookmark_text(u"S_3003", chosen ? u"1" : u"2");
}

void WJBF::Command1_Click() {
  if (!entries_complete()) return;
  // What the conversion needs: the folder and the name as confirmed now.
  const Text folder = Text1.text();
  const Text name = Text2.text();
  const Text source = picker::module1().CopySourcePath;
  const CopyTarget target = copy_target(folder, name);

  // Every step runs even when one before it failed; the last error is
  // reported once at the end. Except: a form whose save failed is never
  // closed (what the applicant typed would be lost), and nothing is copied
  // or opened then; nor is an older file of the copy's name opened after
  // a failed copy.
  macroform::Steps steps(macroform::OnError::skip_and_report);
  steps.run([&] { unprotect(); });
  steps.run([&] { word().active_document()->set_bookmark_text(u"JCH", macro_warning_text()); });
  steps.run([&] { mark_unit_choice(); });
  steps.run([&] { protect(); });
  bool copied = false;
  if (steps.run(save_form)) {
    std::shared_ptr<document::Document> form;
    steps.run([&] {
      form = word().active_document();
      word().close(form);
    });
    copied = steps.run([&] { copy_form(form, file_path(source), target); });
  }
  steps.run([&] { unload(); });
  if (copied) steps.run([&] { word().open(file_path(target.unfinished)); });

  if (steps.failed()) {
    ui::show_message(u"备份失败！(原因：" + steps.last_error()->description() + u")");
    return;
  }
  BHCL& conversion = bhcl_form().get();
  conversion.folder = folder;
  conversion.file_name = name;
  bhcl_form().show_modeless();
}

}  // namespace finalcopy
