/*
 * Groups the bookmark starts and ends of a .docx's main part by name in one walk, cuts the surplus
 * ones out of the XML tree, and saves the package only if something changed.
 */
#include "writer/split_bookmarks.h"

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/ooxml/xml_part.h"
#include "platform/ooxml/zip_package.h"

namespace writer {
namespace {

constexpr const char* main_part = "word/document.xml";

struct Marks {
  std::vector<pugi::xml_node> starts, ends;  // document order
};

void collect(pugi::xml_node node, std::map<std::string, Marks>& by_name, std::map<std::string, std::string>& name_of_id) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    const std::string tag = c.name();
    if (tag == "w:bookmarkStart") {
      const std::string name = c.attribute("w:name").value();
      by_name[name].starts.push_back(c);
      name_of_id[c.attribute("w:id").value()] = name;
    } else if (tag == "w:bookmarkEnd") {
      // An end carries an id but no name, so it is matched through the starts already met. One
      // whose id has not been seen is left untouched.
      auto it = name_of_id.find(c.attribute("w:id").value());
      if (it != name_of_id.end()) by_name[it->second].ends.push_back(c);
    } else {
      collect(c, by_name, name_of_id);
    }
  }
}

}  // namespace

void join_split_bookmarks(const std::filesystem::path& docx) {
  ooxml::ZipPackage package = ooxml::ZipPackage::open(docx);
  pugi::xml_document xml;
  ooxml::parse_xml_part(xml, package.read(main_part), docx, main_part);
  std::map<std::string, Marks> by_name;
  std::map<std::string, std::string> name_of_id;
  collect(xml.document_element(), by_name, name_of_id);
  bool changed = false;
  for (auto& [name, marks] : by_name) {
    // A name without any end is left alone, as there is no range to join.
    if (marks.starts.size() < 2 || marks.ends.empty()) continue;
    const pugi::xml_node first = marks.starts.front(), last_end = marks.ends.back();
    // The parent is asked for each node, since the starts can lie in different paragraphs.
    for (std::size_t i = 1; i < marks.starts.size(); ++i) marks.starts[i].parent().remove_child(marks.starts[i]);
    for (std::size_t i = 0; i + 1 < marks.ends.size(); ++i) marks.ends[i].parent().remove_child(marks.ends[i]);
    // The end that stays may carry the id of a start just removed: starts 4, 5 and 6 with one end
    // 6 leave start 4, so the end becomes 4.
    last_end.attribute("w:id").set_value(first.attribute("w:id").value());
    changed = true;
  }
  if (!changed) return;
  package.write(main_part, ooxml::serialize_xml_part(xml));
  package.save(docx);
}

}  // namespace writer
