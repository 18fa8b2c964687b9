#pragma once
// What the fuzz targets share: packages made and written in memory, the
// texts every writer target writes, and how a broken promise is reported
// (an abort, which libFuzzer records as a finding with its input).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/document/document.h"
#include "platform/ooxml/zip_package.h"

namespace fuzz {

// A small unprotected .docx whose main part is `main_part`, as bytes.
std::string docx_with_main_part(std::string_view main_part);
// The bytes ZipPackage::save would write.
std::string package_bytes(const ooxml::ZipPackage& package);

// Opens bytes as a document, or nothing when they are refused with an
// AutomationError (a refusal is the right answer to most inputs).
std::shared_ptr<document::Document> open_or_refuse(std::string bytes);

// The fuzzer's input as the main part of a small package, opened; nothing
// when refused.
std::shared_ptr<document::Document> open_main_part(const std::uint8_t* data, std::size_t size);

// What a user may type or paste, awkward characters included.
const std::vector<text::Text>& hostile_texts();

// The writer targets' round: opens the input as a main part, calls `write`
// with each hostile text for each of the first names `names_of` gives (a
// refusal with an AutomationError is an answer), then checks the part
// still opens (expect_main_part_reopens).
void write_round(const std::uint8_t* data, std::size_t size,
                 const std::function<std::vector<text::Text>(document::Document&)>& names_of,
                 const std::function<void(document::Document&, const text::Text& name, const text::Text& text)>& write);

// Whether the document's main part, as it would be saved, holds only
// characters XML allows (a part that does not is refused by other word
// processors).
bool main_part_has_only_xml_characters(const document::Document& doc);

// After writes: the main part as written must open again as a document,
// and, if it held only characters XML allows before (`was_clean`), still
// does.
void expect_main_part_reopens(const document::Document& doc, bool was_clean);

// Aborts with `what` when `ok` is false.
void expect(bool ok, const char* what);

}  // namespace fuzz
