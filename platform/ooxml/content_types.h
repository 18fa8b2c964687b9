#pragma once
// [Content_Types].xml: the content type of every part, by extension
// (Default) or by part name (Override).

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace ooxml {

inline constexpr std::string_view content_types_entry = "[Content_Types].xml";

class ContentTypes {
 public:
  explicit ContentTypes(pugi::xml_document* doc) : doc_(doc) {}
  // Adds or changes the Override of a part.
  void set_override(std::string_view part_name, std::string_view content_type);

 private:
  pugi::xml_document* doc_;
};

}  // namespace ooxml
