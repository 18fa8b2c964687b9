#include "tools/forms/wordml_writer.h"

#include <numeric>
#include <sstream>

#include <pugixml.hpp>

namespace formgen {
namespace {

constexpr const char* label_colour = "1F4E9A";  // the clickable entry areas
constexpr int area_min_height = 2800;           // twips: room to type

class DocumentWriter {
 public:
  std::string write(const FormDescription& form) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    auto root = doc.append_child("w:document");
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    root.append_attribute("xmlns:r") = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    root.append_attribute("xmlns:mc") = "http://schemas.openxmlformats.org/markup-compatibility/2006";
    root.append_attribute("xmlns:w14") = "http://schemas.microsoft.com/office/word/2010/wordml";
    root.append_attribute("mc:Ignorable") = "w14";
    auto body = root.append_child("w:body");

    for (auto& block : form.body) {
      if (auto* p = std::get_if<Paragraph>(&block)) {
        paragraph(body, *p);
      } else {
        section(body, std::get<Section>(block));
      }
    }
    page_setup(body);

    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
  }

 private:
  static void set(pugi::xml_node node, const char* attribute, const std::string& value) {
    node.append_attribute(attribute) = value.c_str();
  }
  static pugi::xml_node child_val(pugi::xml_node parent, const char* name, const std::string& value) {
    auto n = parent.append_child(name);
    set(n, "w:val", value);
    return n;
  }

  void section(pugi::xml_node body, const Section& s) {
    auto p = body.append_child("w:p");
    child_val(p.append_child("w:pPr"), "w:pStyle", "SectionHeading");
    if (!s.waypoint.empty()) bookmark(p, s.waypoint);
    run(p, s.caption);
    for (auto& block : s.blocks) {
      if (auto* para = std::get_if<Paragraph>(&block)) {
        paragraph(body, *para);
      } else {
        table(body, std::get<Table>(block));
      }
    }
  }

  void paragraph(pugi::xml_node parent, const Paragraph& para) {
    static const std::pair<const char*, const char*> styles[] = {
        {"title", "FormTitle"}, {"subtitle", "FormSubtitle"}, {"note", "FormNote"}, {"end", "FormEnd"}};
    auto p = parent.append_child("w:p");
    for (auto& [name, style] : styles)
      if (para.style == name) child_val(p.append_child("w:pPr"), "w:pStyle", style);
    content(p, para.content);
  }

  void table(pugi::xml_node body, const Table& t) {
    const int total = std::accumulate(t.widths.begin(), t.widths.end(), 0);
    auto tbl = body.append_child("w:tbl");
    auto pr = tbl.append_child("w:tblPr");
    child_val(pr, "w:tblStyle", "FormTable");
    auto w = pr.append_child("w:tblW");
    set(w, "w:w", std::to_string(total));
    set(w, "w:type", "dxa");
    auto borders = pr.append_child("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
      auto b = borders.append_child(side);
      set(b, "w:val", "single");
      set(b, "w:sz", "4");
      set(b, "w:space", "0");
      set(b, "w:color", "000000");
    }
    set(pr.append_child("w:tblLayout"), "w:type", "fixed");
    auto margins = pr.append_child("w:tblCellMar");
    for (const char* side : {"w:left", "w:right"}) {
      auto m = margins.append_child(side);
      set(m, "w:w", "85");
      set(m, "w:type", "dxa");
    }

    auto grid = tbl.append_child("w:tblGrid");
    for (int width : t.widths) set(grid.append_child("w:gridCol"), "w:w", std::to_string(width));

    for (auto& row : t.rows) {
      auto tr = tbl.append_child("w:tr");
      auto trpr = tr.append_child("w:trPr");
      bool has_area = false;
      for (auto& cell : row.cells)
        for (auto& item : cell.content) has_area |= item.kind == Item::Kind::area;
      auto height = trpr.append_child("w:trHeight");
      set(height, "w:val", std::to_string(has_area ? area_min_height : 454));
      set(height, "w:hRule", "atLeast");
      if (row.header) trpr.append_child("w:tblHeader");
      std::size_t column = 0;
      for (auto& cell : row.cells) {
        int width = 0;
        for (int i = 0; i < cell.span; ++i) width += t.widths[column + i];
        column += cell.span;
        table_cell(tr, cell, width, row.header);
      }
    }
    // Word needs a paragraph between a table and whatever follows it.
    body.append_child("w:p");
  }

  void table_cell(pugi::xml_node tr, const Cell& cell, int width, bool header) {
    auto tc = tr.append_child("w:tc");
    auto pr = tc.append_child("w:tcPr");
    auto w = pr.append_child("w:tcW");
    set(w, "w:w", std::to_string(width));
    set(w, "w:type", "dxa");
    if (cell.span > 1) child_val(pr, "w:gridSpan", std::to_string(cell.span));
    if (cell.caption) {
      auto shd = child_val(pr, "w:shd", "clear");
      set(shd, "w:color", "auto");
      set(shd, "w:fill", "F2F2F2");
    }
    child_val(pr, "w:vAlign", "center");

    // A free-text area fills the cell on its own: a block-level rich-text
    // control, so that form protection leaves it editable.
    if (cell.content.size() == 1 && cell.content[0].kind == Item::Kind::area) {
      area(tc, cell.content[0]);
      return;
    }
    auto p = tc.append_child("w:p");
    child_val(p.append_child("w:pPr"), "w:pStyle",
              header ? "CellHeader" : cell.caption ? "CellCaption" : "CellValue");
    content(p, cell.content);
  }

  void content(pugi::xml_node p, const Inline& items) {
    for (auto& item : items) {
      switch (item.kind) {
        case Item::Kind::text: run(p, item.text); break;
        case Item::Kind::bookmark: bookmark(p, item.name, item.text); break;
        case Item::Kind::hidden: hidden_bookmark(p, item.name); break;
        case Item::Kind::label: label(p, item); break;
        case Item::Kind::checkbox: checkbox(p, item); break;
        case Item::Kind::area: break;  // the reader allows areas only alone in a cell
      }
    }
  }

  static pugi::xml_node run(pugi::xml_node parent, const std::string& text) {
    auto r = parent.append_child("w:r");
    auto t = r.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text() = text.c_str();
    return r;
  }

  void bookmark(pugi::xml_node p, const std::string& name, const std::string& initial = {}) {
    const std::string id = std::to_string(next_bookmark_id_++);
    auto start = p.append_child("w:bookmarkStart");
    set(start, "w:id", id);
    set(start, "w:name", name);
    if (!initial.empty()) run(p, initial);
    set(p.append_child("w:bookmarkEnd"), "w:id", id);
  }

  // The bookmark encloses an empty hidden run, so whatever is written into
  // it takes that run's formatting and stays out of print.
  void hidden_bookmark(pugi::xml_node p, const std::string& name) {
    const std::string id = std::to_string(next_bookmark_id_++);
    auto start = p.append_child("w:bookmarkStart");
    set(start, "w:id", id);
    set(start, "w:name", name);
    auto r = p.append_child("w:r");
    r.append_child("w:rPr").append_child("w:vanish");
    r.append_child("w:t");
    set(p.append_child("w:bookmarkEnd"), "w:id", id);
  }

  pugi::xml_node control_properties(pugi::xml_node sdt, const std::string& name) {
    auto pr = sdt.append_child("w:sdtPr");
    child_val(pr, "w:alias", name);
    child_val(pr, "w:tag", name);
    child_val(pr, "w:id", std::to_string(next_control_id_++));
    return pr;
  }

  void label(pugi::xml_node p, const Item& item) {
    auto sdt = p.append_child("w:sdt");
    control_properties(sdt, item.name).append_child("w:text");
    auto r = sdt.append_child("w:sdtContent").append_child("w:r");
    child_val(r.append_child("w:rPr"), "w:color", label_colour);
    auto t = r.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text() = item.text.c_str();
  }

  void checkbox(pugi::xml_node p, const Item& item) {
    auto sdt = p.append_child("w:sdt");
    auto pr = control_properties(sdt, item.name);
    auto box = pr.append_child("w14:checkbox");
    box.append_child("w14:checked").append_attribute("w14:val") = "0";
    auto checked = box.append_child("w14:checkedState");
    checked.append_attribute("w14:val") = "2612";
    checked.append_attribute("w14:font") = "MS Gothic";
    auto unchecked = box.append_child("w14:uncheckedState");
    unchecked.append_attribute("w14:val") = "2610";
    unchecked.append_attribute("w14:font") = "MS Gothic";
    auto r = sdt.append_child("w:sdtContent").append_child("w:r");
    auto fonts = r.append_child("w:rPr").append_child("w:rFonts");
    for (const char* a : {"w:ascii", "w:eastAsia", "w:hAnsi"}) set(fonts, a, "MS Gothic");
    set(fonts, "w:hint", "eastAsia");
    r.append_child("w:t").text() = "\u2610";
    if (!item.text.empty()) run(p, item.text);
  }

  void area(pugi::xml_node tc, const Item& item) {
    auto sdt = tc.append_child("w:sdt");
    control_properties(sdt, "area_" + item.name).append_child("w:richText");
    auto p = sdt.append_child("w:sdtContent").append_child("w:p");
    child_val(p.append_child("w:pPr"), "w:pStyle", "AreaText");
    bookmark(p, item.name);
    // A cell ends with a paragraph of its own.
    child_val(tc.append_child("w:p").append_child("w:pPr"), "w:pStyle", "CellValue");
  }

  static void page_setup(pugi::xml_node body) {
    auto sect = body.append_child("w:sectPr");
    auto size = sect.append_child("w:pgSz");
    set(size, "w:w", "11906");
    set(size, "w:h", "16838");
    auto margins = sect.append_child("w:pgMar");
    for (auto [side, value] : {std::pair{"w:top", "1440"}, {"w:right", "1247"}, {"w:bottom", "1440"},
                               {"w:left", "1247"}, {"w:header", "851"}, {"w:footer", "992"},
                               {"w:gutter", "0"}})
      set(margins, side, value);
    set(sect.append_child("w:cols"), "w:space", "425");
    auto grid = sect.append_child("w:docGrid");
    set(grid, "w:type", "lines");
    set(grid, "w:linePitch", "312");
  }

  int next_bookmark_id_ = 0;
  int next_control_id_ = 100001;
};

}  // namespace

std::string write_document_xml(const FormDescription& form) { return DocumentWriter().write(form); }

}  // namespace formgen
