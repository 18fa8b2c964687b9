#include "dialogs/section_dialog.h"

#include "dialogs/protection_steps.h"
#include "dialogs/way_points.h"
#include "platform/document/application.h"
#include "platform/ui/message.h"

namespace dialogs {

using text::Text;
using text::TextView;

namespace {
document::Application& word() { return document::Application::instance(); }
}  // namespace

SectionDialog::SectionDialog(Text name, Text caption) : ui::Form(std::move(name), std::move(caption)) {}

SectionDialog::~SectionDialog() = default;

core::Tavrin& SectionDialog::MyQvd() {
  if (!my_qvd_) my_qvd_ = automation::make_object<core::Tavrin>();
  return *my_qvd_;
}

core::Sys_ConnDb& SectionDialog::MyConnDb() {
  if (!my_conn_db_) my_conn_db_ = automation::make_object<core::Sys_ConnDb>();
  return *my_conn_db_;
}

Text SectionDialog::way_point() const { return dialogs::way_point(name()); }

void SectionDialog::unprotect() { (MyQvd().*protection_steps().unprotect)(); }

void SectionDialog::protect() { (MyQvd().*protection_steps().protect)(); }

void SectionDialog::set_bookmark(TextView name, TextView value) {
  Text n(name), v(value);
  MyQvd().SetBookMark(n, v);
}

Text SectionDialog::get_bookmark(TextView name) {
  Text n(name);
  return MyQvd().GetBookMark(n).to_text();
}

Text SectionDialog::document_caption(TextView control) {
  return word().active_document()->control_caption(control);
}

void SectionDialog::set_document_caption(TextView control, TextView caption) {
  word().active_document()->set_control_caption(control, caption);
}

void SectionDialog::save_document() { word().active_document()->save(); }

void SectionDialog::go_to_way_point() { word().selection().go_to_bookmark(way_point()); }

void SectionDialog::commit(const std::function<void()>& write, JumpOrder order) {
  unprotect();
  write();
  if (order == JumpOrder::save_then_jump) {
    save_document();
    go_to_way_point();
  } else {
    go_to_way_point();
    save_document();
  }
  unload();
  protect();
}

void SectionDialog::clear(const std::function<void()>& reset, JumpOrder order) {
  if (!ui::ask_yes_no(u"确定要清除吗？")) return;
  commit(reset, order);
}

void SectionDialog::close() {
  unload();
  protect();
  go_to_way_point();
}

void SectionDialog::check_failed(TextView message, ui::Control* focus) {
  ui::show_message(message);
  if (focus) focus->set_focus();
}

void SectionDialog::on_unload() {
  protect();
  go_to_way_point();
}

}  // namespace dialogs
