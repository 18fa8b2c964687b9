#pragma once
// The fixed parts of a form package: content types, relationships, styles,
// settings, font table and document properties (core, extended, custom).

#include <string>

namespace formgen {

struct PackageInfo {
  std::string title;        // document title property
  bool with_bindings = true;  // relate /formdesk/bindings.xml from the root
  std::string edition;      // "special" or "general", for the template's mark
  int form_version = 0;
};

std::string content_types_xml(const PackageInfo& info);
std::string root_relationships_xml(const PackageInfo& info);
std::string document_relationships_xml();
std::string styles_xml();
std::string settings_xml();
std::string font_table_xml();
std::string core_properties_xml(const PackageInfo& info);
std::string app_properties_xml();
// The custom document properties: the template's edition and form version.
std::string custom_properties_xml(const PackageInfo& info);

}  // namespace formgen
