#pragma once
// A small dialog for the toolkit tests: a property set before it loads, a
// text box, a list, a tick box and buttons whose handlers note what ran.

#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/message.h"

class SampleForm : public ui::Form {
 public:
  explicit SampleForm(text::Text name = u"Sample") : ui::Form(std::move(name), u"示例") {
    layout().row(&lblName, {&txtName})
        .row(&lblYear, {&Combo1, &Check_1})
        .buttons({&btnOK, &btnClose});
    set_default_button(btnOK);
    btnOK.on_click = [this] { ok(); };
    btnClose.on_click = [this] {
      unload();
      trace.push_back("after unload");  // the handler goes on after Unload
    };
    Check_1.on_click = [this] { trace.push_back("tick " + std::to_string(Check_1.value())); };
  }

  // Set by the opener before the form loads.
  int Num = 0;
  std::vector<std::string> trace;
  bool fail_load = false;
  bool unload_in_load = false;

  ui::Label& lblName = add<ui::Label>(u"lblName", u"名称：");
  ui::TextBox& txtName = add<ui::TextBox>(u"txtName");
  ui::Label& lblYear = add<ui::Label>(u"lblYear", u"年份：");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::TickBox& Check_1 = add<ui::TickBox>(u"Check_1", u"选中");
  ui::Button& btnOK = add<ui::Button>(u"btnOK", u"确定");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");

 protected:
  void on_load() override {
    trace.push_back("load " + std::to_string(Num));
    for (const char16_t* y : {u"2001", u"2002"}) Combo1.add_item(y);
    Combo1.set_list_index(0);
    if (unload_in_load) unload();
    if (fail_load) automation::raise(5941, "集合所要求的成员不存在");
  }
  void on_unload() override { trace.push_back("unload"); }

 private:
  void ok() {
    if (text::is_blank(txtName.text())) {
      ui::show_message(u"请填写名称！");
      txtName.set_focus();
      return;
    }
    trace.push_back("ok " + text::to_utf8(txtName.text()));
    unload();
  }
};
