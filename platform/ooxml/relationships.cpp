#include "platform/ooxml/relationships.h"

#include <cstring>

namespace ooxml {

std::string rels_entry_for(std::string_view part_name) {
  if (part_name.empty() || part_name == "/") return "_rels/.rels";
  const std::string entry = entry_for(part_name);
  const auto slash = entry.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : entry.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
  return folder + "_rels/" + name + ".rels";
}

std::string resolve_target(std::string_view source_part, std::string_view target) {
  if (!target.empty() && target.front() == '/') return std::string(target);
  std::vector<std::string> segments;
  const std::string base(source_part);
  // Folder of the source part.
  std::size_t start = 1;
  for (std::size_t slash; (slash = base.find('/', start)) != std::string::npos; start = slash + 1)
    segments.push_back(base.substr(start, slash - start));
  std::size_t pos = 0;
  while (pos <= target.size()) {
    std::size_t slash = target.find('/', pos);
    if (slash == std::string_view::npos) slash = target.size();
    const std::string_view seg = target.substr(pos, slash - pos);
    if (seg == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!seg.empty() && seg != ".") {
      segments.emplace_back(seg);
    }
    pos = slash + 1;
  }
  std::string out;
  for (const auto& s : segments) out += "/" + s;
  return out.empty() ? "/" : out;
}

std::vector<Relationship> Relationships::all() const {
  std::vector<Relationship> out;
  for (pugi::xml_node r : doc_->document_element().children("Relationship"))
    out.push_back({r.attribute("Id").value(), r.attribute("Type").value(),
                   r.attribute("Target").value(),
                   std::strcmp(r.attribute("TargetMode").value(), "External") == 0});
  return out;
}

std::optional<Relationship> Relationships::first_of_type(std::string_view type) const {
  for (const Relationship& r : all())
    if (r.type == type && !r.external) return r;
  return std::nullopt;
}

std::vector<Relationship> Relationships::all_of_type(std::string_view type) const {
  std::vector<Relationship> out;
  for (Relationship& r : all())
    if (r.type == type && !r.external) out.push_back(std::move(r));
  return out;
}

std::string Relationships::add(std::string_view type, std::string_view target) {
  pugi::xml_node root = doc_->document_element();
  int n = 1;
  std::string id;
  for (;; ++n) {
    id = "rIdFd" + std::to_string(n);
    if (!root.find_child_by_attribute("Relationship", "Id", id.c_str())) break;
  }
  pugi::xml_node r = root.append_child("Relationship");
  r.append_attribute("Id") = id.c_str();
  r.append_attribute("Type") = std::string(type).c_str();
  r.append_attribute("Target") = std::string(target).c_str();
  return id;
}

void init_relationships(pugi::xml_document& doc) {
  doc.reset();
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  doc.append_child("Relationships").append_attribute("xmlns") =
      "http://schemas.openxmlformats.org/package/2006/relationships";
}

}  // namespace ooxml
