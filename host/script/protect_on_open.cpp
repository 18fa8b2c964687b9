#include "host/script/protect_on_open.h"

#include "host/bindings/template_mark.h"
#include "platform/automation/error.h"

namespace host {

namespace {

using text::Text;

// The edition whose template the form comes from; nothing for an unmarked form.
std::optional<bindings::Edition> edition_of(const document::Document& form) {
  const auto mark = form.custom_property(text::from_utf8(bindings::edition_property));
  for (const bindings::Edition e : {bindings::Edition::special, bindings::Edition::general})
    if (mark && *mark == bindings::edition_attribute(e)) return e;
  return std::nullopt;
}

// The member of the edition's Tavrin that protects the form for filling in,
// as its dialogs do (editions/*/protection_steps.cpp).
Text protection_member(bindings::Edition edition) {
  return edition == bindings::Edition::special ? u"Protect" : u"File_Protect";
}

}  // namespace

std::optional<Text> protect_left_unprotected(document::Document& form, bindings::ObjectSource& objects) {
  if (form.protection_type() != document::no_protection || form.read_only()) return std::nullopt;
  const std::optional<bindings::Edition> edition = edition_of(form);
  if (!edition) return std::nullopt;
  const Text name = form.name();
  try {
    const Text progid = Text(bindings::progid_prefix(*edition)) + u"Tavrin";
    automation::Ref<automation::Object> object = objects.create(progid);
    if (!object) automation::raise(automation::error::object_required, u"没有注册的类 " + progid);
    object->call(protection_member(*edition));
    form.save();
  } catch (const automation::AutomationError& e) {
    return u"表单“" + name + u"”打开时没有保护，未能重新保护：" + e.description();
  }
  return u"表单“" + name + u"”打开时没有保护（上次在保存后、保护前被中断），已重新保护并保存。";
}

}  // namespace host
