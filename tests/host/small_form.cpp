#include "tests/host/small_form.h"

#include "host/bindings/bindings.h"
#include "tests/fixtures/docx_builder.h"

namespace host_test {

namespace fs = std::filesystem;

void write_small_form(const fs::path& file, const std::string& extra_bindings, int protection) {
  fixtures::DocxBuilder b;
  b.paragraph({fixtures::run("主要学习经历", "<w:b/>")}, "<w:jc w:val=\"center\"/>")
      .table({{fixtures::cell({fixtures::label("lblXL_3019", "[录入修改]")}),
               fixtures::cell({fixtures::bookmark("S_3020", "")})}})
      .paragraph({fixtures::bookmark_start("WP_5"), fixtures::bookmark_end("WP_5"), fixtures::run("博士后类型："),
                  fixtures::checkbox("ckbLDZ", false), fixtures::run("流动站")})
      .body_xml(
          "<w:sdt><w:sdtPr><w:alias w:val=\"area_S_3072\"/><w:tag w:val=\"area_S_3072\"/><w:richText/></w:sdtPr>"
          "<w:sdtContent><w:p><w:bookmarkStart w:id=\"900\" w:name=\"S_3072\"/><w:bookmarkEnd w:id=\"900\"/></w:p>"
          "</w:sdtContent></w:sdt>")
      .part("formdesk/bindings.xml", std::string(bindings::content_type),
            "<bindings xmlns=\"urn:formdesk:bindings\" edition=\"special\">"
            "<object id=\"qvd\" progid=\"Brenlow.Tavrin\"/>"
            "<binding control=\"lblXL_3019\"><call object=\"qvd\" member=\"ShowForm_ZYXL\"><int>3019</int>"
            "<control>lblXL_3019</control></call></binding>"
            "<action id=\"check\" caption=\"检查\"><call object=\"qvd\" member=\"Check_data\"/></action>" +
                extra_bindings + "</bindings>");
  if (protection >= 0) b.protection(protection, u"secret");
  b.write(file);
}

}  // namespace host_test
