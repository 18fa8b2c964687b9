// Reading the bindings part. Strict on purpose: whatever the reader does not
// know is refused, so a document can never ask for more than the format says.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "host/bindings/bindings.h"
#include "platform/automation/error.h"
#include "platform/ooxml/xml_part.h"

namespace bindings {
namespace {

using text::from_utf8;
using text::to_utf8;

// Locates nodes by line for error messages.
class Source {
 public:
  explicit Source(std::string_view xml) : xml_(xml) {}
  int line_of(const pugi::xml_node& node) const {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
    offset = std::min(offset, xml_.size());
    return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + offset, '\n'));
  }
  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) const {
    automation::raise(invalid_bindings,
                      "绑定定义第 " + std::to_string(line_of(node)) + " 行：" + what);
  }

 private:
  std::string_view xml_;
};

std::string name_of(const pugi::xml_node& n) { return n.name(); }

// Only the listed attributes may appear on an element.
void allow_attributes(const Source& src, const pugi::xml_node& node,
                      std::initializer_list<std::string_view> allowed) {
  for (auto a : node.attributes()) {
    std::string_view n = a.name();
    if (std::find(allowed.begin(), allowed.end(), n) == allowed.end())
      src.fail(node, "元素 <" + name_of(node) + "> 不允许有属性 " + std::string(n));
  }
}

Text required(const Source& src, const pugi::xml_node& node, const char* attribute) {
  auto a = node.attribute(attribute);
  if (!a || std::string_view(a.value()).empty())
    src.fail(node, "元素 <" + name_of(node) + "> 缺少属性 " + attribute);
  return from_utf8(a.value());
}

// Child elements only; text between elements must be white space.
std::vector<pugi::xml_node> elements(const Source& src, const pugi::xml_node& node) {
  std::vector<pugi::xml_node> out;
  for (auto child : node.children()) {
    if (child.type() == pugi::node_element) {
      out.push_back(child);
    } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      std::string_view v = child.value();
      if (v.find_first_not_of(" \t\r\n") != std::string_view::npos)
        src.fail(node, "元素 <" + name_of(node) + "> 中不允许有文字");
    }
  }
  return out;
}

std::string element_text(const Source& src, const pugi::xml_node& node) {
  std::string value;
  for (auto child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      value += child.value();
    else if (child.type() == pugi::node_element)
      src.fail(node, "元素 <" + name_of(node) + "> 中不允许有子元素");
  }
  return value;
}

Argument read_argument(const Source& src, const pugi::xml_node& node) {
  allow_attributes(src, node, {});
  const std::string kind = node.name();
  Argument arg;
  auto named = [&](Argument::Kind k) {
    arg.kind = k;
    arg.value = from_utf8(element_text(src, node));
    if (arg.value.empty()) src.fail(node, "<" + kind + "> 缺少控件或书签名称");
  };
  auto bare = [&](Argument::Kind k) {
    arg.kind = k;
    if (!element_text(src, node).empty()) src.fail(node, "<" + kind + "/> 不能有内容");
  };
  if (kind == "int") {
    arg.kind = Argument::Kind::integer;
    auto v = text::parse_integer(from_utf8(element_text(src, node)));
    if (!v || *v < -32768 || *v > 32767)
      src.fail(node, "<int> 的值必须是 -32768 到 32767 之间的整数");
    arg.number = static_cast<std::int16_t>(*v);
  } else if (kind == "text") {
    arg.kind = Argument::Kind::text;
    arg.value = from_utf8(element_text(src, node));
  } else if (kind == "control") {
    named(Argument::Kind::control);
  } else if (kind == "caption") {
    named(Argument::Kind::caption);
  } else if (kind == "bookmark") {
    named(Argument::Kind::bookmark);
  } else if (kind == "doc-fullname") {
    bare(Argument::Kind::doc_fullname);
  } else if (kind == "doc-folder") {
    bare(Argument::Kind::doc_folder);
  } else if (kind == "doc-name") {
    bare(Argument::Kind::doc_name);
  } else {
    src.fail(node, "未知的参数类型 <" + kind + ">");
  }
  return arg;
}

Call read_call(const Source& src, const pugi::xml_node& node, const Bindings& b, bool first) {
  if (name_of(node) != "call") src.fail(node, "这里只允许 <call>，不允许 <" + name_of(node) + ">");
  allow_attributes(src, node, {"object", "member", "only-if-previous"});
  Call call;
  call.object = required(src, node, "object");
  call.member = required(src, node, "member");
  if (!b.find_object(call.object))
    src.fail(node, "对象 " + to_utf8(call.object) + " 没有用 <object> 声明");
  if (auto a = node.attribute("only-if-previous")) {
    std::string_view v = a.value();
    if (v != "true" && v != "false")
      src.fail(node, "only-if-previous 只能是 true 或 false");
    call.only_if_previous = v == "true";
    if (call.only_if_previous && first)
      src.fail(node, "第一个调用之前没有调用，不能使用 only-if-previous");
  }
  for (auto arg : elements(src, node)) call.args.push_back(read_argument(src, arg));
  return call;
}

std::vector<Call> read_calls(const Source& src, const pugi::xml_node& node, const Bindings& b) {
  std::vector<Call> calls;
  for (auto child : elements(src, node)) calls.push_back(read_call(src, child, b, calls.empty()));
  if (calls.empty()) src.fail(node, "<" + name_of(node) + "> 中没有任何调用");
  return calls;
}

}  // namespace

TextView progid_prefix(Edition edition) {
  return edition == Edition::special ? u"Brenlow." : u"Quendal.";
}

TextView edition_attribute(Edition edition) {
  return edition == Edition::special ? u"special" : u"general";
}

namespace {

template <class T>
bool add_indexed(std::vector<T>& list, std::unordered_map<Text, std::size_t>& at, const Text& key, T item) {
  if (!at.emplace(key, list.size()).second) return false;
  list.push_back(std::move(item));
  return true;
}

template <class T>
const T* find_indexed(const std::vector<T>& list, const std::unordered_map<Text, std::size_t>& at, TextView key) {
  const auto it = at.find(Text(key));
  return it == at.end() ? nullptr : &list[it->second];
}

}  // namespace

bool Bindings::add(ObjectDecl object) {
  const Text key = object.id;
  return add_indexed(objects, object_at_, key, std::move(object));
}

bool Bindings::add(Binding binding) {
  const Text key = binding.control;
  return add_indexed(bindings, binding_at_, key, std::move(binding));
}

bool Bindings::add(Action action) {
  const Text key = action.id;
  return add_indexed(actions, action_at_, key, std::move(action));
}

const ObjectDecl* Bindings::find_object(TextView id) const { return find_indexed(objects, object_at_, id); }

const Binding* Bindings::find_binding(TextView control) const {
  return find_indexed(bindings, binding_at_, control);
}

const Action* Bindings::find_action(TextView id) const { return find_indexed(actions, action_at_, id); }

Bindings read_bindings(std::string_view xml) {
  Source src(xml);
  pugi::xml_document doc;
  auto parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    auto offset = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(parsed.offset, 0, xml.size()));
    int line = 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + offset, '\n'));
    automation::raise(invalid_bindings, "绑定定义第 " + std::to_string(line) +
                                            " 行：XML 格式错误（" + parsed.description() + "）");
  }
  auto root = doc.document_element();
  // Bounded as every part of the package.
  if (const pugi::xml_node deep = ooxml::too_deep(root, ooxml::max_xml_depth))
    src.fail(deep, "元素嵌套超过 " + std::to_string(ooxml::max_xml_depth) + " 层");
  if (name_of(root) != "bindings") src.fail(root, "根元素必须是 <bindings>");
  if (std::string_view(root.attribute("xmlns").value()) != xml_namespace)
    src.fail(root, "<bindings> 的命名空间必须是 " + std::string(xml_namespace));
  allow_attributes(src, root, {"xmlns", "edition"});

  Bindings b;
  std::string_view edition = root.attribute("edition").value();
  if (edition == "special") {
    b.edition = Edition::special;
  } else if (edition == "general") {
    b.edition = Edition::general;
  } else {
    src.fail(root, "edition 必须是 special 或 general");
  }

  // Objects first, so calls anywhere can refer to them.
  for (auto node : elements(src, root)) {
    if (name_of(node) != "object") continue;
    allow_attributes(src, node, {"id", "progid"});
    ObjectDecl o{required(src, node, "id"), required(src, node, "progid")};
    TextView prefix = progid_prefix(b.edition);
    if (o.progid.size() <= prefix.size() || TextView(o.progid).substr(0, prefix.size()) != prefix)
      src.fail(node, "ProgID " + to_utf8(o.progid) + " 不属于本版本（只允许 " + to_utf8(prefix) + "…）");
    const Text id = o.id;
    if (!b.add(std::move(o))) src.fail(node, "对象 " + to_utf8(id) + " 重复声明");
  }
  for (auto node : elements(src, root)) {
    const std::string kind = node.name();
    if (kind == "object") continue;
    if (kind == "binding") {
      allow_attributes(src, node, {"control"});
      Binding binding{required(src, node, "control"), {}};
      if (b.find_binding(binding.control))
        src.fail(node, "控件 " + to_utf8(binding.control) + " 重复绑定");
      binding.calls = read_calls(src, node, b);
      b.add(std::move(binding));
    } else if (kind == "action") {
      allow_attributes(src, node, {"id", "caption"});
      Action action{required(src, node, "id"), required(src, node, "caption"), {}};
      if (b.find_action(action.id)) src.fail(node, "操作 " + to_utf8(action.id) + " 重复定义");
      action.calls = read_calls(src, node, b);
      b.add(std::move(action));
    } else {
      src.fail(node, "未知的元素 <" + kind + ">");
    }
  }
  return b;
}

std::vector<Text> referenced_controls(const Bindings& b) {
  std::vector<Text> names;
  std::unordered_set<Text> seen;
  auto add = [&](const Text& n) {
    if (seen.insert(n).second) names.push_back(n);
  };
  auto add_calls = [&](const std::vector<Call>& calls) {
    for (auto& c : calls)
      for (auto& a : c.args)
        if (a.kind == Argument::Kind::control || a.kind == Argument::Kind::caption) add(a.value);
  };
  for (auto& binding : b.bindings) {
    add(binding.control);
    add_calls(binding.calls);
  }
  for (auto& action : b.actions) add_calls(action.calls);
  return names;
}

}  // namespace bindings
