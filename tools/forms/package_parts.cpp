#include "tools/forms/package_parts.h"

#include <string_view>

#include "host/bindings/bindings.h"
#include "host/bindings/template_mark.h"

namespace formgen {
namespace {

constexpr std::string_view xml_head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view w_ns = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string content_types_xml(const PackageInfo& info) {
  std::string s(xml_head);
  s += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
       "<Override PartName=\"/word/settings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
       "<Override PartName=\"/word/fontTable.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml\"/>"
       "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
       "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
       "<Override PartName=\"/docProps/custom.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.custom-properties+xml\"/>";
  if (info.with_bindings)
    s += "<Override PartName=\"" + std::string(bindings::part_name) + "\" ContentType=\"" +
         std::string(bindings::content_type) + "\"/>";
  s += "</Types>";
  return s;
}

std::string root_relationships_xml(const PackageInfo& info) {
  std::string s(xml_head);
  s += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
       "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties\" Target=\"docProps/custom.xml\"/>";
  if (info.with_bindings)
    s += "<Relationship Id=\"rId4\" Type=\"" + std::string(bindings::relationship_type) + "\" Target=\"" +
         std::string(bindings::part_name.substr(1)) + "\"/>";
  s += "</Relationships>";
  return s;
}

std::string document_relationships_xml() {
  std::string s(xml_head);
  s += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable\" Target=\"fontTable.xml\"/>"
       "</Relationships>";
  return s;
}

std::string styles_xml() {
  // Simplified Chinese throughout: the body in Noto Serif CJK SC, headings
  // in Noto Sans CJK SC (Latin letters and digits in the same faces, so the
  // printed form uses these two alone); the font table names 宋体 and 黑体 as
  // their stand-ins where they are missing. The language zh-CN picks the
  // mainland glyph forms. Thin single table borders.
  std::string s(xml_head);
  s += "<w:styles xmlns:w=\"" + std::string(w_ns) + "\">";
  s += R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Noto Serif CJK SC" w:eastAsia="Noto Serif CJK SC" w:hAnsi="Noto Serif CJK SC" w:cs="Noto Serif CJK SC"/><w:kern w:val="2"/><w:sz w:val="21"/><w:szCs w:val="21"/><w:lang w:val="zh-CN" w:eastAsia="zh-CN" w:bidi="ar-SA"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:widowControl w:val="0"/><w:jc w:val="both"/></w:pPr></w:pPrDefault></w:docDefaults>)";
  s += R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="FormTitle"><w:name w:val="Form Title"/><w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:spacing w:before="480" w:after="240"/><w:jc w:val="center"/></w:pPr><w:rPr><w:rFonts w:ascii="Noto Sans CJK SC" w:eastAsia="Noto Sans CJK SC" w:hAnsi="Noto Sans CJK SC" w:cs="Noto Sans CJK SC"/><w:b/><w:sz w:val="36"/><w:szCs w:val="36"/></w:rPr></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="FormSubtitle"><w:name w:val="Form Subtitle"/><w:basedOn w:val="Normal"/><w:pPr><w:spacing w:after="360"/><w:jc w:val="center"/></w:pPr><w:rPr><w:sz w:val="24"/></w:rPr></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="FormNote"><w:name w:val="Form Note"/><w:basedOn w:val="Normal"/><w:pPr><w:spacing w:after="120"/></w:pPr><w:rPr><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="FormEnd"><w:name w:val="Form End"/><w:basedOn w:val="Normal"/><w:pPr><w:spacing w:before="360"/><w:jc w:val="right"/></w:pPr><w:rPr><w:sz w:val="18"/></w:rPr></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="SectionHeading"><w:name w:val="Section Heading"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:rFonts w:ascii="Noto Sans CJK SC" w:eastAsia="Noto Sans CJK SC" w:hAnsi="Noto Sans CJK SC" w:cs="Noto Sans CJK SC"/><w:b/><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="CellCaption"><w:name w:val="Cell Caption"/><w:basedOn w:val="Normal"/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="CellHeader"><w:name w:val="Cell Header"/><w:basedOn w:val="CellCaption"/></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="CellValue"><w:name w:val="Cell Value"/><w:basedOn w:val="Normal"/><w:pPr><w:jc w:val="left"/></w:pPr></w:style>)";
  s += R"(<w:style w:type="paragraph" w:styleId="AreaText"><w:name w:val="Area Text"/><w:basedOn w:val="Normal"/><w:pPr><w:spacing w:line="360" w:lineRule="auto"/><w:ind w:firstLine="420"/></w:pPr></w:style>)";
  s += R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>)";
  s += R"(<w:style w:type="table" w:styleId="FormTable"><w:name w:val="Form Table"/><w:basedOn w:val="TableNormal"/><w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="000000"/><w:left w:val="single" w:sz="4" w:space="0" w:color="000000"/><w:bottom w:val="single" w:sz="4" w:space="0" w:color="000000"/><w:right w:val="single" w:sz="4" w:space="0" w:color="000000"/><w:insideH w:val="single" w:sz="4" w:space="0" w:color="000000"/><w:insideV w:val="single" w:sz="4" w:space="0" w:color="000000"/></w:tblBorders></w:tblPr></w:style>)";
  s += "</w:styles>";
  return s;
}

std::string settings_xml() {
  std::string s(xml_head);
  s += "<w:settings xmlns:w=\"" + std::string(w_ns) + "\">";
  s += R"(<w:zoom w:percent="100"/><w:defaultTabStop w:val="420"/><w:drawingGridVerticalSpacing w:val="156"/><w:characterSpacingControl w:val="compressPunctuation"/><w:compat><w:spaceForUL/><w:balanceSingleByteDoubleByteWidth/><w:doNotLeaveBackslashAlone/><w:ulTrailSpace/><w:doNotExpandShiftReturn/><w:adjustLineHeightInTable/><w:useFELayout/><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat><w:themeFontLang w:val="zh-CN" w:eastAsia="zh-CN"/>)";
  s += "</w:settings>";
  return s;
}

std::string font_table_xml() {
  std::string s(xml_head);
  s += "<w:fonts xmlns:w=\"" + std::string(w_ns) + "\">";
  s += R"(<w:font w:name="Noto Serif CJK SC"><w:altName w:val="宋体"/><w:panose1 w:val="02020400000000000000"/><w:charset w:val="86"/><w:family w:val="roman"/><w:pitch w:val="variable"/></w:font>)";
  s += R"(<w:font w:name="Noto Sans CJK SC"><w:altName w:val="黑体"/><w:panose1 w:val="020B0500000000000000"/><w:charset w:val="86"/><w:family w:val="swiss"/><w:pitch w:val="variable"/></w:font>)";
  s += R"(<w:font w:name="MS Gothic"><w:charset w:val="80"/><w:family w:val="modern"/><w:pitch w:val="fixed"/></w:font>)";
  s += "</w:fonts>";
  return s;
}

std::string core_properties_xml(const PackageInfo& info) {
  std::string s(xml_head);
  s += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  s += "<dc:title>" + escape(info.title) + "</dc:title><dc:creator>Zelkar</dc:creator>";
  s += "</cp:coreProperties>";
  return s;
}

std::string app_properties_xml() {
  std::string s(xml_head);
  s += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
       "<Application>formdesk</Application><DocSecurity>0</DocSecurity></Properties>";
  return s;
}

std::string custom_properties_xml(const PackageInfo& info) {
  // Text properties (vt:lpwstr): LibreOffice keeps them as they are.
  auto property = [](int pid, std::string_view name, const std::string& value) {
    return "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) +
           "\" name=\"" + escape(name) + "\"><vt:lpwstr>" + escape(value) + "</vt:lpwstr></property>";
  };
  std::string s(xml_head);
  s += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
       "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";
  s += property(2, bindings::edition_property, info.edition);
  s += property(3, bindings::form_version_property, std::to_string(info.form_version));
  s += "</Properties>";
  return s;
}

}  // namespace formgen
