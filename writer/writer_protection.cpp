/*
 * Keeps the form's protection as a list of attribute names and values inside Writer's
 * InteropGrabBag, and sets ProtectForm to match on each write. Questions about type and password
 * turn the list into a small settings document and pass it to the docx model. Making a new
 * protection goes the other way, from such a document back to a list, so no hashing is done here.
 */
#include "writer/writer_protection.h"

#include <pugixml.hpp>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include "platform/document/document.h"
#include "platform/document/protection.h"
#include "writer/uno_text.h"

namespace writer {
namespace {

using css::beans::PropertyValue;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

constexpr const char* grab_bag = "InteropGrabBag";
constexpr const char* protection_entry = "DocumentProtection";

// Returns a copy, so changes reach Writer only when the whole bag is set again. A property that
// holds no such sequence gives an empty bag.
Sequence<PropertyValue> document_grab_bag(const Reference<css::text::XTextDocument>& doc) {
  Reference<css::beans::XPropertySet> props(doc, UNO_QUERY_THROW);
  Sequence<PropertyValue> bag;
  props->getPropertyValue(OUString::createFromAscii(grab_bag)) >>= bag;
  return bag;
}

// The attributes as the settings part the docx model reads.
pugi::xml_document settings_of(const ProtectionAttributes& attributes) {
  pugi::xml_document settings;
  document::init_settings(settings);
  // An empty list gives no element at all, which is how the docx model sees a form without
  // protection.
  if (attributes.empty()) return settings;
  pugi::xml_node protection = settings.document_element().append_child("w:documentProtection");
  for (const auto& [name, value] : attributes) protection.append_attribute(("w:" + name).c_str()) = value.c_str();
  return settings;
}

// The settings object comes from the document's own factory, so the switch applies to this
// document alone.
void set_form_protection_in_writer(const Reference<css::text::XTextDocument>& doc, bool on) {
  Reference<css::lang::XMultiServiceFactory> factory(doc, UNO_QUERY_THROW);
  Reference<css::beans::XPropertySet> settings(factory->createInstance(OUString::createFromAscii("com.sun.star.text.DocumentSettings")),
                                               UNO_QUERY_THROW);
  settings->setPropertyValue(OUString::createFromAscii("ProtectForm"), css::uno::Any(on));
}

}  // namespace

ProtectionAttributes read_writer_protection(const Reference<css::text::XTextDocument>& doc) {
  ProtectionAttributes attributes;
  for (const PropertyValue& entry : document_grab_bag(doc)) {
    if (!entry.Name.equalsAscii(protection_entry)) continue;
    Sequence<PropertyValue> stored;
    entry.Value >>= stored;
    for (const PropertyValue& a : stored) {
      // Declared anew for each attribute: a value that is no string then reads as empty, not as
      // the one before it.
      OUString value;
      a.Value >>= value;
      attributes.emplace_back(to_utf8(a.Name), to_utf8(value));
    }
  }
  return attributes;
}

void put_writer_protection(const Reference<css::text::XTextDocument>& doc, const ProtectionAttributes& attributes) {
  std::vector<PropertyValue> stored;
  for (const auto& [name, value] : attributes)
    stored.push_back(PropertyValue(to_ou(name), 0, css::uno::Any(to_ou(value)), css::beans::PropertyState_DIRECT_VALUE));
  std::vector<PropertyValue> bag;
  // The property is replaced as a whole, so the other entries are carried over; without this they
  // would be lost. The old protection entry is left out, which avoids a duplicate.
  for (const PropertyValue& entry : document_grab_bag(doc))
    if (!entry.Name.equalsAscii(protection_entry)) bag.push_back(entry);
  if (!stored.empty())
    bag.push_back(PropertyValue(OUString::createFromAscii(protection_entry), 0,
                                css::uno::Any(Sequence<PropertyValue>(stored.data(), stored.size())),
                                css::beans::PropertyState_DIRECT_VALUE));
  Reference<css::beans::XPropertySet> props(doc, UNO_QUERY_THROW);
  props->setPropertyValue(OUString::createFromAscii(grab_bag), css::uno::Any(Sequence<PropertyValue>(bag.data(), bag.size())));
  // Only the form-fields type turns ProtectForm on; another type in the list turns it off, even if
  // it was on before.
  set_form_protection_in_writer(doc, protection_type_of(attributes) == document::allow_only_form_fields);
}

int protection_type_of(const ProtectionAttributes& attributes) {
  return document::protection_type(settings_of(attributes));
}

bool password_matches(const ProtectionAttributes& attributes, text::TextView password) {
  return document::password_matches(settings_of(attributes), password);
}

bool protection_is(const ProtectionAttributes& attributes, int type, text::TextView password) {
  return document::protection_is(settings_of(attributes), type, password);
}

// Changes nothing in Writer: the list takes effect once it is given to put_writer_protection.
ProtectionAttributes hashed_protection(int type, text::TextView password) {
  pugi::xml_document settings;
  document::init_settings(settings);
  document::write_protection(settings, type, password);
  ProtectionAttributes attributes;
  // If no such element was written, pugixml gives a null node without attributes, and the list
  // stays empty.
  for (pugi::xml_attribute a : settings.document_element().child("w:documentProtection").attributes()) {
    std::string name = a.name();
    // Undoes the prefix settings_of adds, so w:edit becomes edit. rfind from position 0 matches at
    // the start only.
    if (name.rfind("w:", 0) == 0) name.erase(0, 2);
    attributes.emplace_back(name, a.value());
  }
  return attributes;
}

}  // namespace writer
