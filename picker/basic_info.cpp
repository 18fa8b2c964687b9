#include "picker/basic_info.h"

#include "core/settings.h"
#include "core/sys_conndb.h"
#include "macroform/entry_marker.h"
#include "picker/list_filler.h"
#include "picker/module1.h"
#include "picker/picker_rules.h"
#include "platform/data/connection.h"
#include "platform/document/application.h"
#include "platform/ui/form_slot.h"
#include "platform/ui/message.h"
#include "refdb/connection_texts.h"
#include "refdb/module_connections.h"

namespace picker {

namespace {

using automation::Object;
using automation::Ref;
using text::Text;

using macroform::entry_marker;
constexpr char16_t row_separator[] = u" : ";

// Writes `value` as the text of a receiving control; a control that is not
// set is skipped.
void write_to(const Ref<Object>& control, text::TextView value) {
  if (control) control->set_default_text(value);
}

// The name a receiving control goes by, or empty when it has none.
Text name_of(const Ref<Object>& control) {
  if (!control) return {};
  try {
    return control->get(u"Name").to_text();
  } catch (const automation::AutomationError&) {
    return {};
  }
}

template <class Step>
void ignoring_failure(Step step) {
  try {
    step();
  } catch (const automation::AutomationError&) {
  }
}

ui::FormSlot<Basic_Info>& shared_instance() {
  static ui::FormSlot<Basic_Info> slot;
  return slot;
}

}  // namespace

Basic_Info::Basic_Info()
    : ui::Form(u"Basic_Info", u"基本信息"),
      Label1(add<ui::Label>(u"Label1", u"关键字：")),
      TextBox1(add<ui::TextBox>(u"TextBox1")),
      CommandButton1(add<ui::Button>(u"CommandButton1", u"搜索")),
      ListBox1(add<ui::ListBox>(u"ListBox1")),
      Image1(add<ui::Picture>(u"Image1")),
      CommandButton2(add<ui::Button>(u"CommandButton2", u"确定")),
      CommandButton3(add<ui::Button>(u"CommandButton3", u"清除")),
      CommandButton4(add<ui::Button>(u"CommandButton4", u"取消")) {
  set_client_size_twips(4950, 4020);
  // The list's own frame stands for Image1, so the picture takes no row.
  layout()
      .row(&Label1, {&TextBox1, &CommandButton1})
      .row(nullptr, {&ListBox1})
      .buttons({&CommandButton2, &CommandButton3, &CommandButton4});
  ListBox1.set_visible_rows(12);
  set_default_button(CommandButton2);
  set_enter_button(TextBox1, CommandButton1);  // Enter in the keyword box searches

  CommandButton1.on_click = [this] { search(); };
  CommandButton2.on_click = [this] { take_selection(); };
  ListBox1.on_dbl_click = [this] { take_selection(); };
  CommandButton3.on_click = [this] { clear_targets(); };
  CommandButton4.on_click = [this] { unload(); };
}

void Basic_Info::on_load() {
  try {
    auto conn = automation::make_object<core::Sys_ConnDb>();
    Text file = refdb::reference_file_name, user = refdb::reference_user;
    Text password = core::settings().refdb_password();
    conn->Conn_Access(file, user, password);  // reports its own failure
    build_query(u"");
    set_caption(title_);
    fill_list();
  } catch (const automation::AutomationError& e) {
    fail_and_close(e);
  }
}

void Basic_Info::build_query(text::TextView keyword) {
  const Module1& m = module1();
  title_ = pick_title(m.PickInfoType);
  if (auto q = build_pick_query({m.PickInfoType, m.PickUnitType, m.PickFsid}, keyword)) query_ = std::move(*q);
}

void Basic_Info::fill_list() {
  // The rows are read as the database hands them over: the list of a large
  // table is never held twice.
  class Rows : public data::RowSink {
   public:
    explicit Rows(ui::ListBox& list) : filler_(list) {}
    void row(const data::RowView& r) override {
      try {
        Text line;
        line.reserve(48);
        r.append_text(0, line);
        line.append(row_separator);
        r.append_text(1, line);
        filler_.add(std::move(line));
      } catch (const automation::AutomationError&) {
        // A row that cannot be shown (a null code or name) is left out.
      }
    }

   private:
    ListFiller filler_;
  } rows(ListBox1);
  if (query_.sql.empty()) return;
  refdb::require_reference_connection().stream(query_.sql, query_.params, rows);
}

void Basic_Info::search() {
  try {
    build_query(text::trim(TextBox1.text()));
    // Read by the query above, then reset: only the first search filters by unit kind.
    module1().PickUnitType = 0;
    fill_list();
  } catch (const automation::AutomationError& e) {
    fail_and_close(e);
  }
}

void Basic_Info::take_selection() {
  const PickerRules& rules = picker_rules();
  if (ListBox1.text().empty()) {
    if (rules.no_selection_message) ui::show_message(rules.no_selection_message);
    return;
  }
  const Text row = text::trim(ListBox1.text());
  const std::size_t at = row.find(row_separator);
  const Text code = at == Text::npos ? row : row.substr(0, at);
  const Text name = at == Text::npos ? Text() : row.substr(at + 3);

  const Module1& m = module1();
  const bool first_level = m.PickInfoType == 5;
  std::optional<automation::AutomationError> failure;
  auto write = [&](const Ref<Object>& control, text::TextView value) {
    if (rules.failed_write == FailedWrite::ends_the_handler) return write_to(control, value);
    try {
      write_to(control, value);
    } catch (const automation::AutomationError& e) {
      failure = e;
    }
  };
  write(m.PickTargetId, code);
  write(m.PickTarget, name);
  if (first_level) {
    // A second-level discipline chosen for another first-level one is
    // shown as not entered yet.
    write(m.PickSubTargetId, u"");
    write(m.PickSubTarget, entry_marker);
  }
  if (failure) ui::show_message(failure->description());
  unload();
}

void Basic_Info::clear_targets() {
  if (!ui::ask_yes_no(u"确定要清除吗？")) return;
  const Module1& m = module1();
  ignoring_failure([&] { write_to(m.PickTargetId, u""); });
  ignoring_failure([&] { write_to(m.PickTarget, entry_marker); });
  if (m.PickInfoType == 5) {
    ignoring_failure([&] { write_to(m.PickSubTargetId, u""); });
    ignoring_failure([&] { write_to(m.PickSubTarget, entry_marker); });
    // The first-level discipline of the form itself: its dependent labels go too.
    if (name_of(m.PickTarget) == u"lab_3001_1") {
      auto doc_step = [](const char16_t* label, const char16_t* caption) {
        ignoring_failure([&] {
          document::Application::instance().active_document()->set_control_caption(label, caption);
        });
      };
      doc_step(u"lab_3004_1", entry_marker);
      doc_step(u"lab_3005_1", entry_marker);
      doc_step(u"Label_3004", u"");
      doc_step(u"Label_3005", u"");
    }
  }
  unload();
}

void Basic_Info::fail_and_close(const automation::AutomationError& e) {
  ui::show_message(e.description());
  unload();
}

void show_basic_info() { shared_instance().show_modal(); }

}  // namespace picker
