#pragma once
// The form's named controls as Writer 7.4 imports them from a .docx: a
// plain-text control becomes an input field whose grab bag keeps the
// control's tag and alias (its name: the tag, else the alias); a check box
// becomes a check-box content control that keeps no name at all. The check
// boxes are named from the file, by their order: the docx model reads the
// names, Writer holds the boxes, both in document order.

#include <map>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "platform/document/document.h"

namespace writer {

namespace css = com::sun::star;

struct FormControl {
  document::ControlKind kind = document::ControlKind::other;
  // A label: its input fields (LibreOffice splits a label that mixes
  // scripts into pieces of one name), the first first. A check box: the
  // content control.
  std::vector<css::uno::Reference<css::beans::XPropertySet>> pieces;
};

struct FormControls {
  std::vector<text::Text> names;  // document order
  std::map<text::Text, FormControl> by_name;
  // Set when the file's check boxes and Writer's do not pair up: why.
  std::optional<text::Text> unnamed_boxes;
};

// Walks the main text (tables included). `box_names` are the file's check
// boxes in document order.
FormControls find_form_controls(const css::uno::Reference<css::text::XTextDocument>& doc,
                                const std::vector<text::Text>& box_names);

// Whether `range` (a cursor's selection, a cell) holds a field or a
// content control, or a table (which might): writing over it may take
// controls away, so the controls are looked for again after.
bool may_hold_form_controls(const css::uno::Reference<css::container::XEnumerationAccess>& range);

// The name of the label a field of Writer's is a piece of (an input field
// that came from a named plain-text control); empty for any other field.
text::Text label_name_of_field(const css::uno::Reference<css::beans::XPropertySet>& field);

text::Text label_caption(const FormControl& label);
void set_label_caption(const css::uno::Reference<css::text::XTextDocument>& doc, FormControl& label,
                       text::TextView caption);
bool box_checked(const FormControl& box);
void set_box_checked(const FormControl& box, bool ticked);

// The control leaves the text with what it shows (a label: all its
// pieces); the bookmarks around it stay.
void remove_label(const FormControl& label);
void remove_box(const FormControl& box, text::TextView name);

}  // namespace writer
