#pragma once
// What LibreOffice 7.4 changes in a form it saves, put right when the form
// is opened, with the installed template of the form's edition and version
// (its mark, host/bindings/template_mark.h) as the measure:
//   - a bookmark the template hides has lost the empty hidden run that hid
//     it: its text is hidden again, so later writes stay out of print;
//   - a label it split into pieces is one control again;
//   - a label showing only pieces of the entry marker shows the marker.
// (A free-text area it made inline takes paragraphs as it is: bookmarks.h.)

#include <optional>

#include "host/script/installation.h"
#include "platform/document/document.h"

namespace host {

// What was repaired, in one line for the log and the window; nothing when
// the form needed no repair or has no installed template to go by.
std::optional<text::Text> repair_as_installed_template(document::Document& form, const Installation& installation);

// Whether `caption` is made only of pieces of `marker` and holds it whole
// at least once ("[录入修改]录入修改[录入修改]]").
bool made_of_marker_pieces(text::TextView caption, text::TextView marker);

}  // namespace host
