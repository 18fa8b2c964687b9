#pragma once
// The XML parts data-bound content controls show: a control with
// <w:dataBinding w:storeItemID="{…}" w:xpath="/ns0:root[1]/ns0:name[1]"
// w:prefixMappings="xmlns:ns0='…'"/> displays the text of that node of the
// custom XML item with that ID (or of the core properties), and other word
// processors show what the item says. Writing such a control writes the
// item too.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/document/wordml.h"
#include "platform/ooxml/zip_package.h"
#include "platform/text/text.h"

namespace document {

class DataStore {
 public:
  // Finds the items: the custom XML parts the main part relates to, each
  // named by the item ID of its properties part, and the core properties.
  // Only their properties are read now; an item is parsed when first written.
  void find_items(const ooxml::ZipPackage& package, const std::string& main_entry,
                  const pugi::xml_document& main_rels, const pugi::xml_document& root_rels);

  // Puts `value` into the node the binding points at and returns the item's
  // part as it now is, for the package. Returns nothing, and changes
  // nothing, when the item, its XML or the node is not there or the XPath
  // is not the simple path Word writes (the control's own text is written
  // all the same).
  struct ChangedItem {
    std::string entry, bytes;
  };
  std::optional<ChangedItem> write(const ooxml::ZipPackage& package, const wordml::Names& n,
                                   pugi::xml_node data_binding, text::TextView value);

 private:
  struct Item {
    std::string id;  // upper case, with braces
    std::string entry;
    pugi::xml_document xml;
    bool parsed = false, readable = false;
  };
  Item* item(const ooxml::ZipPackage& package, const std::string& id);
  std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace document
