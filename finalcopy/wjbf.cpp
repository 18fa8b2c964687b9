#include "finalcopy/wjbf.h"

#include <filesystem>
#include <optional>

#include "dialogs/entry_marker.h"
#include "dialogs/protection_steps.h"
#include "dialogs/steps.h"
#include "finalcopy/bhcl.h"
#include "finalcopy/copy_names.h"
#include "finalcopy/macro_warning.h"
#include "picker/module1.h"
#include "platform/document/application.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/ooxml_error.h"
#include "platform/ui/message.h"

namespace finalcopy {

namespace fs = std::filesystem;

namespace {

document::Application& word() { return document::Application::instance(); }

fs::path file_path(text::TextView path) { return fs::path(text::to_utf8(path)); }

// The form's file copied to the target's unfinished name, replacing a file
// of that name only once the copy is complete. The form itself is never its
// own copy. Not flushed here: the conversion saves the copy, flushed, right
// after.
void copy_form(const fs::path& source, const CopyTarget& target) {
  for (const Text& name : {target.unfinished, target.path}) {
    std::error_code ec;
    if (fs::equivalent(source, file_path(name), ec))
      ooxml::raise_file_error(file_path(name), "复制的目标就是表单本身，请换一个文件名称或文件夹");
  }
  ooxml::copy_file_atomically(source, file_path(target.unfinished), ooxml::Flush::left_to_the_system);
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

core::Tavrin& WJBF::MyQvd() {
  if (!my_qvd_) my_qvd_ = automation::make_object<core::Tavrin>();
  return *my_qvd_;
}

core::Sys_ConnDb& WJBF::MyConnDb() {
  if (!my_conn_db_) my_conn_db_ = automation::make_object<core::Sys_ConnDb>();
  return *my_conn_db_;
}

void WJBF::on_load() {
  const picker::Module1& request = picker::module1();
  Text1.set_text(MyConnDb().GetPath(request.CopySourcePath));
  Text2.set_text(default_copy_name(request.CopyFileName, request.CopyQvdName, request.CopyQvdPdid));
}

void WJBF::Command3_Click() {
  // A cancelled browse clears the folder.
  Text1.set_text(ui::toolkit().browse_folder(this, u"请选择源文件夹路径：").value_or(Text()));
}

void WJBF::Command1_Click() {
  if (text::is_blank(Text1.text())) {
    ui::show_message(u"请选择文件路径！");
    return Command3.set_focus();
  }
  if (text::is_blank(Text2.text())) {
    ui::show_message(u"请填写文件名称！");
    return Text2.set_focus();
  }
  // What the conversion needs: the folder and the name as confirmed now.
  const Text folder = Text1.text();
  const Text name = Text2.text();
  const Text source = picker::module1().CopySourcePath;
  const CopyTarget target = copy_target(folder, name);
  if (const auto refused = copy_name_refused(target)) {
    ui::show_message(*refused);
    return Text2.set_focus();
  }

  // Every step runs even when one before it failed; the last error is
  // reported once at the end. Except: a form whose save failed is never
  // closed (what the applicant typed would be lost), and nothing is copied
  // or opened then; nor is an older file of the copy's name opened after
  // a failed copy.
  dialogs::Steps steps(dialogs::OnError::skip_and_report);
  steps.run([&] { (MyQvd().*dialogs::protection_steps().unprotect)(); });
  steps.run([&] { word().active_document()->set_bookmark_text(u"JCH", macro_warning_text()); });
  steps.run([&] {
    bool chosen = true;  // a caption that cannot be read counts as chosen
    try {
      const Text caption = word().active_document()->control_caption(u"lab_3004_1");
      chosen = caption != dialogs::entry_marker && !caption.empty();
    } catch (const automation::AutomationError&) {
    }
    word().active_document()->set_bookmark_text(u"S_3003", chosen ? u"1" : u"2");
  });
  steps.run([&] { (MyQvd().*dialogs::protection_steps().protect)(); });
  bool saved = false;
  steps.run([&] {
    const auto form = word().active_document();
    form->save_as();
    // A read-only form that the host lets be filled in keeps its saves in
    // memory: it is not saved, and closing it would lose them.
    if (!form->saved())
      automation::raise(automation::error::file_error,
                        form->read_only() ? form->read_only()->message : text::Text(u"表单没有保存"));
    saved = true;
  });
  bool copied = false;
  if (saved) {
    steps.run([&] { word().close(word().active_document()); });
    steps.run([&] {
      copy_form(file_path(source), target);
      copied = true;
    });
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
