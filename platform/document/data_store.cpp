#include "platform/document/data_store.h"

#include <cstring>
#include <map>
#include <optional>

#include "platform/ooxml/relationships.h"
#include "platform/ooxml/xml_part.h"

namespace document {
namespace {

// The store ID Word gives the core properties part.
constexpr const char* core_properties_id = "{6C3C8BC8-F283-45AE-878A-BAB7291924A1}";
constexpr std::string_view core_properties_type =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

const char* local_name(const char* qname) {
  const char* colon = std::strchr(qname, ':');
  return colon ? colon + 1 : qname;
}

std::string prefix_of(const char* qname) {
  const char* colon = std::strchr(qname, ':');
  return colon ? std::string(qname, colon) : std::string();
}

// The namespaces declared where the walk down a path has reached: as it
// only goes down, each element's declarations override its parent's in
// place, and no look-up walks back up (which made a deep path quadratic).
class NamespaceScope {
 public:
  void enter(const pugi::xml_node& e) {
    for (pugi::xml_attribute a : e.attributes()) {
      const std::string_view name = a.name();
      if (name == "xmlns") uris_[""] = a.value();
      else if (name.starts_with("xmlns:")) uris_[std::string(name.substr(6))] = a.value();
    }
  }
  // The namespace `prefix` stands for on `e`, the element reached or one
  // of its children.
  std::string_view uri(const pugi::xml_node& e, const std::string& prefix) const {
    if (pugi::xml_attribute d = e.attribute((prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix).c_str()))
      return d.value();
    const auto it = uris_.find(prefix);
    return it == uris_.end() ? std::string_view() : std::string_view(it->second);
  }
  // An element's namespace, by its prefix or the default one.
  std::string_view of_element(const pugi::xml_node& e) const { return uri(e, prefix_of(e.name())); }
  // An attribute's namespace on the element reached: none without a prefix.
  std::string_view of_attribute(const pugi::xml_node& owner, const pugi::xml_attribute& a) const {
    const std::string prefix = prefix_of(a.name());
    return prefix.empty() ? std::string_view() : uri(owner, prefix);
  }

 private:
  std::map<std::string, std::string, std::less<>> uris_;
};

// "xmlns:ns0='urn:a' xmlns:ns1='urn:b'" -> {ns0: urn:a, ns1: urn:b}
std::map<std::string, std::string> prefix_mappings(std::string_view text) {
  std::map<std::string, std::string> out;
  std::size_t at = 0;
  while ((at = text.find("xmlns:", at)) != std::string_view::npos) {
    const std::size_t eq = text.find('=', at);
    if (eq == std::string_view::npos || eq + 1 >= text.size()) break;
    const char quote = text[eq + 1];
    const std::size_t close = text.find(quote, eq + 2);
    if (close == std::string_view::npos) break;
    out[std::string(text.substr(at + 6, eq - at - 6))] = std::string(text.substr(eq + 2, close - eq - 2));
    at = close + 1;
  }
  return out;
}

struct Step {
  bool attribute = false;
  std::string uri, local;
  int index = 1;
};

// Word's paths: "/ns0:a[1]/ns0:b[2]", possibly ending in "/@ns0:c" or "/@c".
std::optional<std::vector<Step>> parse_path(std::string_view xpath,
                                            const std::map<std::string, std::string>& prefixes) {
  if (xpath.empty() || xpath.front() != '/') return std::nullopt;
  std::vector<Step> steps;
  std::size_t at = 1;
  while (at <= xpath.size()) {
    std::size_t slash = xpath.find('/', at);
    if (slash == std::string_view::npos) slash = xpath.size();
    std::string_view s = xpath.substr(at, slash - at);
    Step step;
    if (!s.empty() && s.front() == '@') {
      step.attribute = true;
      s.remove_prefix(1);
    }
    if (const std::size_t bracket = s.find('['); bracket != std::string_view::npos) {
      if (s.back() != ']') return std::nullopt;
      const std::string number(s.substr(bracket + 1, s.size() - bracket - 2));
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      step.index = std::stoi(number);
      s = s.substr(0, bracket);
    }
    if (s.empty() || s.find_first_of("()*:[]@") == 0) return std::nullopt;
    const std::size_t colon = s.find(':');
    if (colon != std::string_view::npos) {
      auto it = prefixes.find(std::string(s.substr(0, colon)));
      if (it == prefixes.end()) return std::nullopt;
      step.uri = it->second;
      step.local = std::string(s.substr(colon + 1));
    } else {
      step.local = std::string(s);
    }
    if (step.local.find_first_of("()*:[]@") != std::string::npos || step.index < 1) return std::nullopt;
    if (!steps.empty() && steps.back().attribute) return std::nullopt;
    steps.push_back(std::move(step));
    at = slash + 1;
  }
  return steps;
}

// The value as a store item holds it: one line break for each of Word's
// paragraph marks and manual breaks.
std::string stored_value(text::TextView value) {
  text::Text out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == text::cr && i + 1 < value.size() && value[i + 1] == text::lf) continue;
    out += value[i] == text::cr || value[i] == text::vt ? text::lf : value[i];
  }
  return text::to_utf8(out);
}

}  // namespace

void DataStore::find_items(const ooxml::ZipPackage& package, const std::string& main_entry,
                           const pugi::xml_document& main_rels, const pugi::xml_document& root_rels) {
  items_.clear();
  auto add = [&](std::string id, const std::string& part_name) {
    const auto entry = package.find_entry(ooxml::entry_for(part_name));
    if (!entry) return;
    auto item = std::make_unique<Item>();
    item->id = upper(std::move(id));
    item->entry = *entry;
    items_.push_back(std::move(item));
  };
  ooxml::Relationships rels(const_cast<pugi::xml_document*>(&main_rels));
  for (const auto& r : rels.all_of_type(ooxml::relationship_type::custom_xml)) {
    const std::string item_part = ooxml::resolve_target("/" + main_entry, r.target);
    const auto item_rels = package.find_entry(ooxml::rels_entry_for(item_part));
    if (!item_rels) continue;
    pugi::xml_document rels_xml, props_xml;
    if (!ooxml::try_parse_xml_part(rels_xml, package.read(*item_rels))) continue;
    const auto props = ooxml::Relationships(&rels_xml).first_of_type(ooxml::relationship_type::custom_xml_properties);
    if (!props) continue;
    const auto props_entry = package.find_entry(ooxml::entry_for(ooxml::resolve_target(item_part, props->target)));
    if (!props_entry || !ooxml::try_parse_xml_part(props_xml, package.read(*props_entry))) continue;
    for (pugi::xml_attribute a : props_xml.document_element().attributes())
      if (std::strcmp(local_name(a.name()), "itemID") == 0) add(a.value(), item_part);
  }
  if (auto core = ooxml::Relationships(const_cast<pugi::xml_document*>(&root_rels)).first_of_type(core_properties_type))
    add(core_properties_id, ooxml::resolve_target("/", core->target));
}

DataStore::Item* DataStore::item(const ooxml::ZipPackage& package, const std::string& id) {
  const std::string wanted = upper(id);
  for (auto& item : items_) {
    if (item->id != wanted) continue;
    if (!item->parsed) {
      item->parsed = true;
      item->readable = ooxml::try_parse_xml_part(item->xml, package.read(item->entry));
    }
    return item->readable ? item.get() : nullptr;
  }
  return nullptr;
}

std::optional<DataStore::ChangedItem> DataStore::write(const ooxml::ZipPackage& package, const wordml::Names& n,
                                                      pugi::xml_node data_binding, text::TextView value) {
  Item* found = item(package, data_binding.attribute(n.storeItemID.c_str()).value());
  if (!found) return std::nullopt;
  const auto steps = parse_path(data_binding.attribute(n.xpath.c_str()).value(),
                                prefix_mappings(data_binding.attribute(n.prefixMappings.c_str()).value()));
  if (!steps) return std::nullopt;
  pugi::xml_node at = found->xml;
  pugi::xml_attribute attribute;
  NamespaceScope scope;
  for (const Step& step : *steps) {
    int seen = 0;
    pugi::xml_node next;
    if (step.attribute) {
      for (pugi::xml_attribute a : at.attributes())
        if (local_name(a.name()) == step.local && !std::string_view(a.name()).starts_with("xmlns") &&
            scope.of_attribute(at, a) == step.uri) {
          attribute = a;
          break;
        }
      if (!attribute) return std::nullopt;
      break;
    }
    for (pugi::xml_node c : at.children()) {
      if (c.type() != pugi::node_element || local_name(c.name()) != step.local || scope.of_element(c) != step.uri)
        continue;
      if (++seen == step.index) {
        next = c;
        break;
      }
    }
    if (!next) return std::nullopt;
    at = next;
    scope.enter(at);
  }
  const std::string stored = stored_value(value);
  if (attribute) {
    attribute.set_value(stored.c_str());
  } else {
    while (at.first_child()) at.remove_child(at.first_child());
    if (!stored.empty()) at.append_child(pugi::node_pcdata).set_value(stored.c_str());
  }
  return ChangedItem{found->entry, ooxml::serialize_xml_part(found->xml)};
}

}  // namespace document
