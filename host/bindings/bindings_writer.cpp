// Writing the bindings part, in the same shape the reader accepts.

#include <sstream>

#include <pugixml.hpp>

#include "host/bindings/bindings.h"

namespace bindings {
namespace {

using text::to_utf8;

const char* element_of(Argument::Kind kind) {
  switch (kind) {
    case Argument::Kind::integer: return "int";
    case Argument::Kind::text: return "text";
    case Argument::Kind::control: return "control";
    case Argument::Kind::caption: return "caption";
    case Argument::Kind::bookmark: return "bookmark";
    case Argument::Kind::doc_fullname: return "doc-fullname";
    case Argument::Kind::doc_folder: return "doc-folder";
    case Argument::Kind::doc_name: return "doc-name";
  }
  return "text";
}

void write_calls(pugi::xml_node parent, const std::vector<Call>& calls) {
  for (auto& c : calls) {
    auto call = parent.append_child("call");
    call.append_attribute("object") = to_utf8(c.object).c_str();
    call.append_attribute("member") = to_utf8(c.member).c_str();
    if (c.only_if_previous) call.append_attribute("only-if-previous") = "true";
    for (auto& a : c.args) {
      auto arg = call.append_child(element_of(a.kind));
      if (a.kind == Argument::Kind::integer)
        arg.text() = std::to_string(a.number).c_str();
      else if (!a.value.empty())
        arg.text() = to_utf8(a.value).c_str();
    }
  }
}

}  // namespace

std::string write_bindings(const Bindings& b) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto root = doc.append_child("bindings");
  root.append_attribute("xmlns") = std::string(xml_namespace).c_str();
  root.append_attribute("edition") = to_utf8(edition_attribute(b.edition)).c_str();
  for (auto& o : b.objects) {
    auto node = root.append_child("object");
    node.append_attribute("id") = to_utf8(o.id).c_str();
    node.append_attribute("progid") = to_utf8(o.progid).c_str();
  }
  for (auto& binding : b.bindings) {
    auto node = root.append_child("binding");
    node.append_attribute("control") = to_utf8(binding.control).c_str();
    write_calls(node, binding.calls);
  }
  for (auto& action : b.actions) {
    auto node = root.append_child("action");
    node.append_attribute("id") = to_utf8(action.id).c_str();
    node.append_attribute("caption") = to_utf8(action.caption).c_str();
    write_calls(node, action.calls);
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace bindings
