#include "core/form_object.h"

#include "core/live_objects.h"
#include "core/settings.h"
#include "platform/document/application.h"
#include "platform/document/bookmark_as_read.h"

namespace core {

namespace {

std::shared_ptr<document::Document> active() { return document::Application::instance().active_document(); }

void protect_if_unprotected(int type) {
  auto doc = active();
  if (doc->protection_type() == document::no_protection)
    doc->protect(type, true, settings().protection_password());
}

}  // namespace

FormObject::FormObject() { object_created(); }
FormObject::~FormObject() { object_destroyed(); }

const automation::InterfaceInfo& FormObject::interface_info() const { return form_object_members().info(); }

automation::Variant FormObject::dispatch(const automation::Member& member, unsigned kind,
                                     std::vector<automation::Variant>& args) {
  return form_object_members().call(*this, member, kind, args);
}

void FormObject::SetCell(std::int16_t& Index, std::int16_t& Row, std::int16_t& Cell, Text& Content) {
  active()->set_cell_text(Index, Row, Cell, Content);
}

automation::Variant FormObject::GetCell(std::int16_t& Index, std::int16_t& Row, std::int16_t& Cell) {
  return automation::Variant(active()->cell_text(Index, Row, Cell));
}

void FormObject::SetBookMark(Text& Name, Text& Value) {
  active()->set_bookmark_text(Name, text::remove_all(Value, u"\r"));
}

automation::Variant FormObject::GetBookMark(Text& Name) {
  return automation::Variant(document::bookmark_as_read(*active(), Name));
}

void FormObject::UnProtect() {
  auto doc = active();
  if (doc->protection_type() != document::no_protection) doc->unprotect(settings().protection_password());
}

void FormObject::Protect() { protect_if_unprotected(document::allow_only_form_fields); }

void FormObject::Protect_1() { protect_if_unprotected(document::allow_only_comments); }

automation::Variant FormObject::Set_SBM() { return automation::Variant(settings().completion_code()); }

}  // namespace core
