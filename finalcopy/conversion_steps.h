#pragma once
// The final copy's conversion: what is written into which bookmark of the
// copy, in order. Each edition lists its own (editions/<folder>/
// conversion_table.h, which formdesk extract also reads); convert_copy()
// performs them.

#include <memory>
#include <span>

#include "platform/document/document.h"

namespace finalcopy {

struct ConversionStep {
  enum class Kind {
    copy,             // a document control's default value (a label's caption), without the entry marker
    mark,             // "√" when the check box's Value is True, else an empty text
    rewrite,          // the bookmark's own text, written back as plain text
    completion_code,  // the edition's completion code (Tavrin.Set_SBM)
    emptied,          // an empty text
  };
  Kind kind;
  const char16_t* source;  // the control read (copy, mark), else nullptr
  const char16_t* bookmark;
  const char16_t* caption;  // what the bookmark holds, in the form's words
};

constexpr ConversionStep copy(const char16_t* control, const char16_t* bookmark, const char16_t* caption) {
  return {ConversionStep::Kind::copy, control, bookmark, caption};
}
constexpr ConversionStep mark(const char16_t* checkbox, const char16_t* bookmark, const char16_t* caption) {
  return {ConversionStep::Kind::mark, checkbox, bookmark, caption};
}
constexpr ConversionStep rewrite(const char16_t* bookmark, const char16_t* caption) {
  return {ConversionStep::Kind::rewrite, nullptr, bookmark, caption};
}
constexpr ConversionStep completion_code(const char16_t* bookmark, const char16_t* caption) {
  return {ConversionStep::Kind::completion_code, nullptr, bookmark, caption};
}
constexpr ConversionStep emptied(const char16_t* bookmark, const char16_t* caption) {
  return {ConversionStep::Kind::emptied, nullptr, bookmark, caption};
}

// This edition's steps, in order (editions/<folder>/conversion_steps.cpp).
std::span<const ConversionStep> conversion_steps();

// Performs `steps` on `doc` in order with Bookmarks(name).Range.Text let
// (carriage returns stay as they are); the control a step read then leaves
// the copy, so the copy shows each value once, in its bookmark. No step is
// skipped: the first one that raises ends the conversion with that error,
// the steps before it stay written.
void convert_copy(const std::shared_ptr<document::Document>& doc, std::span<const ConversionStep> steps,
                  text::TextView completion_code);

}  // namespace finalcopy
