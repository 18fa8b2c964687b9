#include "host/app/style_sheet.h"

#include <cstring>
#include <vector>

#include "host/app/format_values.h"
#include "platform/document/wordml.h"
#include "platform/ooxml/xml_part.h"

namespace host {

namespace wordml = document::wordml::any_prefix;

namespace {

std::optional<bool> on_off_prop(const pugi::xml_node& props, std::string_view local) {
  const pugi::xml_node p = wordml::child(props, local);
  if (!p) return std::nullopt;
  return wordml::on_off_value(p);
}

std::optional<double> twips_pt(const pugi::xml_node& node, std::string_view attr) {
  const char* v = node ? wordml::attr(node, attr) : nullptr;
  if (!v || !*v) return std::nullopt;
  return wordml::to_int(v, 0) / 20.0;
}

}  // namespace

void RunProps::apply(const RunProps& o) {
  inherit(bold, o.bold);
  inherit(italic, o.italic);
  inherit(underline, o.underline);
  inherit(strike, o.strike);
  inherit(hidden, o.hidden);
  inherit(point_size, o.point_size);
  inherit(color, o.color);
  inherit(background, o.background);
  inherit(latin_font, o.latin_font);
  inherit(east_asian_font, o.east_asian_font);
}

RunProps RunProps::read(const pugi::xml_node& rpr) {
  RunProps p;
  if (!rpr) return p;
  p.bold = on_off_prop(rpr, "b");
  p.italic = on_off_prop(rpr, "i");
  p.strike = on_off_prop(rpr, "strike");
  p.hidden = on_off_prop(rpr, "vanish");
  if (const pugi::xml_node u = wordml::child(rpr, "u")) {
    const char* v = wordml::attr(u, "val");
    p.underline = !v || std::strcmp(v, "none") != 0;
  }
  if (const pugi::xml_node sz = wordml::child(rpr, "sz")) {
    const int half_points = wordml::to_int(wordml::attr(sz, "val"), 0);
    if (half_points > 0) p.point_size = half_points / 2.0;
  }
  p.color = hex_color(wordml::attr(wordml::child(rpr, "color"), "val"));
  p.background = hex_color(wordml::attr(wordml::child(rpr, "shd"), "fill"));
  if (const pugi::xml_node fonts = wordml::child(rpr, "rFonts")) {
    const char* latin = wordml::attr(fonts, "ascii");
    if (!latin) latin = wordml::attr(fonts, "hAnsi");
    if (latin && *latin) p.latin_font = latin;
    if (const char* east = wordml::attr(fonts, "eastAsia"); east && *east) p.east_asian_font = east;
  }
  return p;
}

void ParagraphProps::apply(const ParagraphProps& o) {
  inherit(alignment, o.alignment);
  inherit(space_before_pt, o.space_before_pt);
  inherit(space_after_pt, o.space_after_pt);
  inherit(first_line_indent_pt, o.first_line_indent_pt);
  inherit(outline_level, o.outline_level);
}

ParagraphProps ParagraphProps::read(const pugi::xml_node& ppr) {
  ParagraphProps p;
  if (!ppr) return p;
  if (const char* jc = wordml::attr(wordml::child(ppr, "jc"), "val")) {
    const std::string_view v(jc);
    if (v == "center") p.alignment = Qt::AlignHCenter;
    else if (v == "right" || v == "end") p.alignment = Qt::AlignRight;
    else if (v == "both" || v == "distribute") p.alignment = Qt::AlignJustify;
    else p.alignment = Qt::AlignLeft;
  }
  const pugi::xml_node spacing = wordml::child(ppr, "spacing");
  p.space_before_pt = twips_pt(spacing, "before");
  p.space_after_pt = twips_pt(spacing, "after");
  p.first_line_indent_pt = twips_pt(wordml::child(ppr, "ind"), "firstLine");
  if (const char* level = wordml::attr(wordml::child(ppr, "outlineLvl"), "val")) {
    // 9 is Word's "body text": no outline level.
    if (const int n = wordml::to_int(level, 9); n >= 0 && n < 9) p.outline_level = n;
  }
  return p;
}

StyleSheet StyleSheet::parse(std::string_view xml) {
  StyleSheet sheet;
  pugi::xml_document doc;
  if (xml.empty() || !ooxml::try_parse_xml_part(doc, xml)) return sheet;
  const pugi::xml_node root = wordml::child(doc, "styles");
  const pugi::xml_node defaults = wordml::child(root, "docDefaults");
  sheet.default_run_ = RunProps::read(wordml::child(wordml::child(defaults, "rPrDefault"), "rPr"));
  sheet.default_paragraph_ = ParagraphProps::read(wordml::child(wordml::child(defaults, "pPrDefault"), "pPr"));
  for (pugi::xml_node s = root.first_child(); s; s = s.next_sibling()) {
    if (!wordml::is(s, "style")) continue;
    const char* id = wordml::attr(s, "styleId");
    if (!id) continue;
    Style style;
    if (const char* base = wordml::attr(wordml::child(s, "basedOn"), "val")) style.based_on = base;
    style.paragraph = ParagraphProps::read(wordml::child(s, "pPr"));
    style.run = RunProps::read(wordml::child(s, "rPr"));
    style.table = TableBorders::read(wordml::child(wordml::child(s, "tblPr"), "tblBorders"));
    const char* type = wordml::attr(s, "type");
    const char* is_default = wordml::attr(s, "default");
    const bool by_default = is_default && (std::strcmp(is_default, "1") == 0 || std::strcmp(is_default, "true") == 0);
    if (type && by_default && std::strcmp(type, "paragraph") == 0) sheet.default_paragraph_style_ = id;
    if (type && by_default && std::strcmp(type, "table") == 0) sheet.default_table_style_ = id;
    sheet.styles_[id] = std::move(style);
  }
  return sheet;
}

const StyleSheet::Style* StyleSheet::find(const std::string& id) const {
  const auto it = styles_.find(id);
  return it == styles_.end() ? nullptr : &it->second;
}

template <class F>
void StyleSheet::walk(const std::string& id, F&& f) const {
  // Collect the chain derived-to-base (at most a few deep; a cycle stops).
  std::vector<const Style*> chain;
  std::string at = id;
  while (const Style* s = find(at)) {
    if (chain.size() > 16) break;
    chain.push_back(s);
    at = s->based_on;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f(**it);
}

ParagraphProps StyleSheet::paragraph(const std::string& style_id) const {
  ParagraphProps p = default_paragraph_;
  walk(style_id.empty() ? default_paragraph_style_ : style_id, [&](const Style& s) { p.apply(s.paragraph); });
  return p;
}

RunProps StyleSheet::paragraph_runs(const std::string& style_id) const {
  RunProps r = default_run_;
  walk(style_id.empty() ? default_paragraph_style_ : style_id, [&](const Style& s) { r.apply(s.run); });
  return r;
}

TableBorders StyleSheet::table_borders(const std::string& style_id) const {
  TableBorders b;
  walk(style_id.empty() ? default_table_style_ : style_id, [&](const Style& s) { b.apply(s.table); });
  return b;
}

RunProps StyleSheet::character(const std::string& style_id) const {
  RunProps r;
  walk(style_id, [&](const Style& s) { r.apply(s.run); });
  return r;
}

}  // namespace host
