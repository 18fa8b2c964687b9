#include "host/extract/application_reader.h"

#include <openssl/crypto.h>

#include "macroform/entry_marker.h"
#include "host/bindings/template_mark.h"
#include "platform/automation/error.h"
#include "platform/document/docx_document.h"
#include "platform/ooxml/regular_file.h"
#include "platform/ooxml/zip_package.h"

namespace host::extract {

namespace {

using finalcopy::ConversionStep;

constexpr char16_t completion_code_bookmark[] = u"SBM";

bool same_code(const text::Text& found, const text::Text& code) {
  return !code.empty() && found.size() == code.size() &&
         CRYPTO_memcmp(found.data(), code.data(), code.size() * sizeof(char16_t)) == 0;
}

// What the final copy writes (or wrote) into the step's bookmark. A form
// still holds it in the step's source, as the conversion reads it; a final
// copy holds it in the bookmark, which is what it prints.
text::Text value_of(const document::Document& doc, const ConversionStep& step, bool final_copy) {
  if (final_copy || step.kind == ConversionStep::Kind::rewrite) return doc.bookmark_text(step.bookmark);
  if (step.kind == ConversionStep::Kind::mark) return doc.checkbox_value(step.source) ? u"\u221a" : u"";
  return text::remove_all(doc.control_caption(step.source), macroform::entry_marker);
}

void read_into(ApplicationRow& row, const CompletionCodes& codes) {
  auto doc = document::open_docx_bytes(ooxml::read_regular_file(row.file, ooxml::max_package_size), row.file);
  const auto stamp = doc->custom_property(text::from_utf8(bindings::edition_property));
  if (!stamp) {
    row.error = "不是申请书：没有申请书的版本标记";
    return;
  }
  const EditionTable* edition = edition_table(*stamp);
  if (!edition) {
    row.error = "不是申请书：未知的版本标记“" + text::to_utf8(*stamp) + "”";
    return;
  }
  const text::Text code_found =
      doc->has_bookmark(completion_code_bookmark) ? doc->bookmark_text(completion_code_bookmark) : text::Text();
  const bool final_copy = !text::is_blank(code_found);
  std::vector<text::Text> values;
  for (const ConversionStep& step : edition->steps)
    if (is_value_step(step)) values.push_back(value_of(*doc, step, final_copy));

  row.edition = edition;
  row.completion_code_present = final_copy;
  const auto code = codes.find(edition->edition);
  row.completion_code_right = final_copy && code != codes.end() && same_code(code_found, code->second);
  row.protection_as_expected =
      doc->protection_type() == (final_copy ? document::allow_only_comments : document::allow_only_form_fields);
  row.values = std::move(values);
}

}  // namespace

ApplicationRow read_application(const std::filesystem::path& file, const CompletionCodes& codes) {
  ApplicationRow row;
  row.file = file;
  std::string error;
  try {
    read_into(row, codes);
    return row;
  } catch (const automation::AutomationError& e) {
    error = text::to_utf8(e.description());
  } catch (const std::bad_alloc&) {
    error = "内存不足";
  } catch (const std::exception& e) {
    error = e.what();
  }
  ApplicationRow failed;
  failed.file = file;
  failed.error = std::move(error);
  return failed;
}

}  // namespace host::extract
