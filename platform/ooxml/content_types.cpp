#include "platform/ooxml/content_types.h"

#include <strings.h>

namespace ooxml {

void ContentTypes::set_override(std::string_view part_name, std::string_view content_type) {
  const std::string name(part_name), type(content_type);
  pugi::xml_node root = doc_->document_element();
  for (pugi::xml_node o : root.children("Override"))
    if (strcasecmp(o.attribute("PartName").value(), name.c_str()) == 0) {
      o.attribute("ContentType").set_value(type.c_str());
      return;
    }
  pugi::xml_node o = root.append_child("Override");
  o.append_attribute("PartName") = name.c_str();
  o.append_attribute("ContentType") = type.c_str();
}

}  // namespace ooxml
