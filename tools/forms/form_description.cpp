#include "tools/forms/form_description.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

namespace formgen {
namespace {

class Reader {
 public:
  Reader(std::filesystem::path file, std::string source)
      : file_(std::move(file)), source_(std::move(source)) {}

  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) const {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
    offset = std::min(offset, source_.size());
    int line = 1 + static_cast<int>(std::count(source_.begin(), source_.begin() + offset, '\n'));
    throw std::runtime_error(file_.string() + ":" + std::to_string(line) + ": " + what);
  }

  FormDescription read() {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(source_.data(), source_.size());
    if (!parsed)
      throw std::runtime_error(file_.string() + ": " + parsed.description() + " at offset " +
                               std::to_string(parsed.offset));
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "form") fail(root, "the root element must be <form>");
    FormDescription form;
    form.edition = root.attribute("edition").value();
    form.title = root.attribute("title").value();
    if (form.edition != "special" && form.edition != "general")
      fail(root, "edition must be special or general");
    if (form.title.empty()) fail(root, "the form needs a title");
    const std::string version = root.attribute("version").value();
    if (version.empty() || version.size() > 6 || version.find_first_not_of("0123456789") != std::string::npos ||
        (form.version = std::stoi(version)) < 1)
      fail(root, "the form needs a version, a whole number from 1");
    for (auto node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      std::string_view kind = node.name();
      if (kind == "para") {
        form.body.emplace_back(read_paragraph(node));
      } else if (kind == "section") {
        form.body.emplace_back(read_section(node));
      } else {
        fail(node, "unknown element <" + std::string(kind) + "> in <form>");
      }
    }
    check_unique_names(form, root);
    return form;
  }

 private:
  Section read_section(const pugi::xml_node& node) {
    Section s;
    s.caption = node.attribute("caption").value();
    s.waypoint = node.attribute("waypoint").value();
    if (s.caption.empty()) fail(node, "a section needs a caption");
    for (auto child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view kind = child.name();
      if (kind == "para") {
        s.blocks.emplace_back(read_paragraph(child));
      } else if (kind == "table") {
        s.blocks.emplace_back(read_table(child));
      } else {
        fail(child, "unknown element <" + std::string(kind) + "> in <section>");
      }
    }
    return s;
  }

  Paragraph read_paragraph(const pugi::xml_node& node) {
    Paragraph p;
    p.style = node.attribute("style").value();
    static const std::set<std::string> styles{"", "title", "subtitle", "note", "end"};
    if (!styles.count(p.style)) fail(node, "unknown paragraph style " + p.style);
    p.content = read_inline(node);
    for (auto& item : p.content) {
      if (item.kind == Item::Kind::area) fail(node, "a free-text area must fill a table cell of its own");
      if (item.kind == Item::Kind::checkbox) fail(node, "a check box must stand in a table cell of its own");
    }
    return p;
  }

  Table read_table(const pugi::xml_node& node) {
    Table t;
    std::istringstream widths(node.attribute("widths").value());
    for (int w; widths >> w;) t.widths.push_back(w);
    if (t.widths.empty()) fail(node, "a table needs widths");
    for (auto child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view kind = child.name();
      if (kind != "row" && kind != "head") fail(child, "unknown element <" + std::string(kind) + "> in <table>");
      Row row;
      row.header = kind == "head";
      int columns = 0;
      for (auto c : child.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view ck = c.name();
        if (ck != "c" && ck != "v") fail(c, "a row holds <c> and <v> cells only");
        Cell cell;
        cell.caption = ck == "c" || row.header;
        cell.span = c.attribute("span").as_int(1);
        if (cell.span < 1) fail(c, "span must be at least 1");
        cell.content = read_inline(c);
        for (auto& item : cell.content)
          if (item.kind == Item::Kind::area && (cell.content.size() != 1 || cell.caption))
            fail(c, "a free-text area must fill a value cell of its own");
        // LibreOffice joins the check boxes of one paragraph into a single
        // control named after one of them: the others would be lost.
        if (std::count_if(cell.content.begin(), cell.content.end(),
                          [](const Item& i) { return i.kind == Item::Kind::checkbox; }) > 1)
          fail(c, "a cell holds one check box at most");
        columns += cell.span;
        row.cells.push_back(std::move(cell));
      }
      if (columns != static_cast<int>(t.widths.size()))
        fail(child, "the row covers " + std::to_string(columns) + " of " +
                        std::to_string(t.widths.size()) + " columns");
      t.rows.push_back(std::move(row));
    }
    return t;
  }

  // Text with {kind name|text} items.
  Inline read_inline(const pugi::xml_node& node) {
    std::string s;
    for (auto child : node.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
        s += child.value();
      else if (child.type() == pugi::node_element)
        fail(child, "no elements are allowed inside text");
    }
    Inline out;
    std::size_t pos = 0;
    while (pos < s.size()) {
      auto open = s.find('{', pos);
      if (open == std::string::npos) open = s.size();
      if (open > pos) out.push_back({Item::Kind::text, {}, s.substr(pos, open - pos)});
      if (open == s.size()) break;
      auto close = s.find('}', open);
      if (close == std::string::npos) fail(node, "an item is not closed with }");
      out.push_back(read_item(node, s.substr(open + 1, close - open - 1)));
      pos = close + 1;
    }
    return out;
  }

  Item read_item(const pugi::xml_node& node, const std::string& braced) {
    auto space = braced.find(' ');
    if (space == std::string::npos) fail(node, "item {" + braced + "} has no name");
    std::string kind = braced.substr(0, space);
    std::string rest = braced.substr(space + 1);
    Item item;
    auto bar = rest.find('|');
    item.name = rest.substr(0, bar);
    bool has_text = bar != std::string::npos;
    if (has_text) item.text = rest.substr(bar + 1);
    if (item.name.empty() || item.name.find_first_of(" \t") != std::string::npos)
      fail(node, "item {" + braced + "} has a bad name");
    if (kind == "bookmark") {
      item.kind = Item::Kind::bookmark;
    } else if (kind == "hidden") {
      item.kind = Item::Kind::hidden;
    } else if (kind == "label") {
      item.kind = Item::Kind::label;
      if (!has_text) item.text = "[录入修改]";
    } else if (kind == "checkbox") {
      item.kind = Item::Kind::checkbox;
    } else if (kind == "area") {
      item.kind = Item::Kind::area;
    } else {
      fail(node, "unknown item kind " + kind);
    }
    return item;
  }

  void check_unique_names(const FormDescription& form, const pugi::xml_node& root) {
    std::set<std::string> bookmarks, controls;
    for (auto& item : all_items(form)) {
      switch (item.kind) {
        case Item::Kind::bookmark:
        case Item::Kind::hidden:
        case Item::Kind::area:
          if (!bookmarks.insert(item.name).second) fail(root, "bookmark " + item.name + " is used twice");
          break;
        case Item::Kind::label:
        case Item::Kind::checkbox:
          if (!controls.insert(item.name).second) fail(root, "control " + item.name + " is used twice");
          break;
        case Item::Kind::text:
          break;
      }
    }
    for (auto& block : form.body)
      if (auto* s = std::get_if<Section>(&block); s && !s->waypoint.empty())
        if (!bookmarks.insert(s->waypoint).second) fail(root, "bookmark " + s->waypoint + " is used twice");
  }

  std::filesystem::path file_;
  std::string source_;
};

void collect(const Inline& content, std::vector<Item>& out) {
  for (auto& item : content)
    if (item.kind != Item::Kind::text) out.push_back(item);
}

}  // namespace

FormDescription read_form_description(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return Reader(file, buffer.str()).read();
}

std::vector<Item> all_items(const FormDescription& form) {
  std::vector<Item> out;
  for (auto& block : form.body) {
    if (auto* p = std::get_if<Paragraph>(&block)) {
      collect(p->content, out);
      continue;
    }
    for (auto& sb : std::get<Section>(block).blocks) {
      if (auto* p = std::get_if<Paragraph>(&sb)) {
        collect(p->content, out);
        continue;
      }
      for (auto& row : std::get<Table>(sb).rows)
        for (auto& cell : row.cells) collect(cell.content, out);
    }
  }
  return out;
}

}  // namespace formgen
