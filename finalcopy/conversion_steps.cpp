#include "finalcopy/conversion_steps.h"

#include "macroform/entry_marker.h"
#include "platform/document/control_object.h"

namespace finalcopy {

namespace {

text::Text value_of(const std::shared_ptr<document::Document>& doc, const ConversionStep& step,
                    text::TextView completion_code) {
  switch (step.kind) {
    case ConversionStep::Kind::copy: {
      // The control as the macros see it: its default member (a label's
      // Caption).
      const text::Text caption = document::control_object(doc, step.source)->default_text();
      return text::remove_all(caption, macroform::entry_marker);
    }
    case ConversionStep::Kind::mark: return doc->checkbox_value(step.source) ? u"\u221a" : u"";
    case ConversionStep::Kind::rewrite: return doc->bookmark_text(step.bookmark);
    case ConversionStep::Kind::completion_code: return text::Text(completion_code);
    case ConversionStep::Kind::emptied: return {};
  }
  return {};
}

}  // namespace

void convert_copy(const std::shared_ptr<document::Document>& doc, std::span<const ConversionStep> steps,
                  text::TextView completion_code) {
  for (const ConversionStep& step : steps) {
    doc->set_bookmark_text(step.bookmark, value_of(doc, step, completion_code));
    // The control's value now stands in its bookmark, right beside it: the
    // control leaves the copy, so the value shows and prints once. (Hidden
    // text would not do: LibreOffice shows a hidden control's text.)
    if (step.source) doc->remove_control(step.source);
  }
}

}  // namespace finalcopy
