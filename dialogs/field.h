#pragma once
// One field of a section dialog: where it lives in the document (a Place)
// and how the dialog's control reads and writes it. A dialog declares its
// fields once, as one list in the order its commit sequence writes them;
// SectionDialog runs Load, commit and clear over that list (Load reads in
// the same order, clear empties in the same order).
//
//   using namespace dialogs::fields;
//   describe({.fields = {
//       text_of(document_label(u"lblUserName"), txtUserName, Spaces::kept),
//       text_of(bookmark(u"S_1002"), txtID),
//       text_of(entry_bookmark(3, u"_N"), txtJL_YJNR),      // S_<Num+3>_N
//       state_of(bookmark(u"S_4003"), Check_4003),
//       mark_of(bookmark(u"S_4003_1"), Check_4003),
//       caption_of(document_label(u"label_1014"), deptid),
//   }});
//
// A field whose value is built from several controls (a grade text, a date
// from three lists) is written out with its own functions:
//   Field{.place = bookmark(u"S_4016"), .value = [this] { ... }, .load = [this](text::TextView g) { ... }}

#include <functional>
#include <optional>

#include "platform/text/text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tick_box.h"

namespace dialogs {

struct Place {
  enum class Kind {
    bookmark,           // a bookmark by its name: "S_1004"
    numbered_bookmark,  // prefix, the dialog's base number + k, suffix: "S_" + (Num + 3) + "_N"
    document_label,     // the caption of a named control of the active document: "lblUserName"
    label_through,      // a document label the dialog reaches through its own procedures
    entry_label,        // the entry label object the opener passed in
  };
  Kind kind = Kind::bookmark;
  text::Text name{};    // the bookmark or label name; for a numbered bookmark its prefix
  int k = 0;          // numbered bookmark: added to the dialog's base number
  text::Text suffix{};  // numbered bookmark: after the number
  std::function<text::Text()> get{};          // label_through
  std::function<void(text::TextView)> set{};  // label_through

  // Labels show the entry marker while empty; bookmarks are simply empty.
  bool is_label() const { return kind != Kind::bookmark && kind != Kind::numbered_bookmark; }
};

struct Field {
  Place place{};
  // What the commit sequence writes.
  std::function<text::Text()> value{};
  // What Load does with the text the place holds; none: the field is never
  // read back.
  std::function<void(text::TextView)> load{};
  // What the clear sequence writes; none: the entry marker for a label, the
  // empty text for a bookmark.
  std::optional<text::Text> cleared{};

  // The few fields that differ from their kind's defaults.
  Field written_only() &&;
  Field loaded_with(std::function<void(text::TextView)> f) &&;
  Field written_as(std::function<text::Text()> f) &&;

  text::Text cleared_text() const;
};

namespace fields {

// --- places ---
Place bookmark(text::TextView name);
// "S_" followed by the decimal text of the dialog's base number (an entry
// dialog's Num) + k, then the suffix.
Place entry_bookmark(int k, text::TextView suffix = {});
// `prefix` followed by the decimal text of the base number + k: the general
// edition's work history names its bookmarks "S_30" + (JLNum + k).
Place numbered_bookmark(text::TextView prefix, int k, text::TextView suffix = {});
Place document_label(text::TextView name);
// A label reached through the dialog's own procedures (`get` returns its
// caption, `set` writes it; either may decide there is no such label).
Place label_through(std::function<text::Text()> get, std::function<void(text::TextView)> set);

// --- fields by the kind of control ---
enum class Spaces { trimmed, kept };
// A text box. Written trimmed (or as typed); read as the document holds it,
// a label without the entry marker.
Field text_of(Place place, ui::TextBox& box, Spaces spaces = Spaces::trimmed);
// A dialog label that carries a value (a code behind a picked name): its
// caption copied both ways, cleared to the empty text.
Field caption_of(Place place, ui::Label& holder);
// A list: its text written; a stored text that is not empty is selected
// (a list keeps its item when the text is none of its items).
Field choice_of(Place place, ui::ComboBox& list, Spaces spaces = Spaces::trimmed);
// A tick box's state: "1" ticked, "0" otherwise; read as not ticked for the
// empty text and "0", ticked for any other text.
Field state_of(Place place, ui::TickBox& box);
// A tick box's visible mark: "√" ticked, the empty text otherwise; never read.
Field mark_of(Place place, ui::TickBox& box);

}  // namespace fields

}  // namespace dialogs
