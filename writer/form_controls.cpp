/*
 * Finds the named labels and check boxes of a document by walking its text, and reads, changes or
 * removes them through the property sets it found. The walk goes through paragraphs and their
 * portions, and down into table cells, filling by_name with one FormControl for each name. Those
 * entries hold live references into the document, so text overwritten later can make them stale. A
 * control the walk has found has at least one piece, which is what lets the other functions call
 * front() unchecked.
 */
#include "writer/form_controls.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>

#include "writer/uno_text.h"

namespace writer {
namespace {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// tag, else alias, from an input field's grab bag.
// tag, else alias, of the control properties Writer keeps from a .docx.
text::Text sdt_name(const Sequence<css::beans::PropertyValue>& properties) {
  // Both are read before choosing, since the entries may come in either order. >>= leaves its
  // target alone when the type does not match, so a value that is no string counts as empty.
  OUString tag, alias;
  for (const auto& entry : properties) {
    if (entry.Name == "ooxml:CT_SdtPr_tag") entry.Value >>= tag;
    if (entry.Name == "ooxml:CT_SdtPr_alias") entry.Value >>= alias;
  }
  return from_ou(tag.isEmpty() ? alias : tag);
}

// An input field's control name, from its grab bag.
text::Text field_control_name(const Reference<css::beans::XPropertySet>& field) {
  Sequence<css::beans::PropertyValue> bag;
  // Reading a property the field does not have would throw, so its presence is asked first; a
  // field without a grab bag simply has no name.
  if (!field->getPropertySetInfo()->hasPropertyByName(OUString::createFromAscii("InteropGrabBag"))) return {};
  field->getPropertyValue(OUString::createFromAscii("InteropGrabBag")) >>= bag;
  return sdt_name(bag);
}

// The state of one walk. box_names is held by reference, so the caller's vector must outlive it.
struct Walk {
  const std::vector<text::Text>& box_names;
  FormControls found;
  std::size_t boxes_seen = 0;

  void add(const text::Text& name, document::ControlKind kind, Reference<css::beans::XPropertySet> piece) {
    // try_emplace leaves an existing entry alone, so the first control of a name fixes its kind.
    // Label A, label A, box A give one label with two pieces, and the box is dropped; of two boxes
    // with one name, only the first is kept.
    auto [it, inserted] = found.by_name.try_emplace(name);
    if (inserted) {
      found.names.push_back(name);
      it->second.kind = kind;
    }
    // A later control of a name already taken counts only as a further
    // piece of the same label.
    if (inserted || (kind == document::ControlKind::label && it->second.kind == kind))
      it->second.pieces.push_back(std::move(piece));
  }

  void portion(const Reference<css::beans::XPropertySet>& p) {
    OUString type;
    p->getPropertyValue(OUString::createFromAscii("TextPortionType")) >>= type;
    if (type == "TextField") {
      Reference<css::beans::XPropertySet> field(p->getPropertyValue(OUString::createFromAscii("TextField")), UNO_QUERY);
      const text::Text name = label_name_of_field(field);
      if (!name.empty()) add(name, document::ControlKind::label, field);
    } else if (type == "ContentControl") {
      Reference<css::beans::XPropertySet> control(p->getPropertyValue(OUString::createFromAscii("ContentControl")), UNO_QUERY);
      bool checkbox = false;
      if (control.is()) control->getPropertyValue(OUString::createFromAscii("Checkbox")) >>= checkbox;
      // Other kinds of content control are passed over without counting: box_names lists check
      // boxes only, and one extra count would shift every name after it.
      if (!checkbox) return;
      if (boxes_seen < box_names.size()) add(box_names[boxes_seen], document::ControlKind::checkbox, control);
      // Counts on even when the names have run out, so the totals can be compared later: with 2
      // names and 3 boxes the third box is not recorded, but boxes_seen ends at 3.
      ++boxes_seen;
    }
  }

  void text(const Reference<css::container::XEnumerationAccess>& text) {
    const auto paragraphs = text->createEnumeration();
    while (paragraphs->hasMoreElements()) {
      const css::uno::Any element = paragraphs->nextElement();
      if (Reference<css::text::XTextTable> table(element, UNO_QUERY); table.is()) {
        // Each cell is walked as a text of its own, so tables inside cells are reached too. The
        // order of the cells matters, because it decides which check box takes which name.
        for (const OUString& cell : table->getCellNames())
          this->text(Reference<css::container::XEnumerationAccess>(table->getCellByName(cell), UNO_QUERY_THROW));
        continue;
      }
      Reference<css::container::XEnumerationAccess> paragraph(element, UNO_QUERY);
      if (!paragraph.is()) continue;
      const auto portions = paragraph->createEnumeration();
      while (portions->hasMoreElements())
        portion(Reference<css::beans::XPropertySet>(portions->nextElement(), UNO_QUERY_THROW));
    }
  }
};

}  // namespace

text::Text label_name_of_field(const Reference<css::beans::XPropertySet>& field) {
  // An empty reference fails this query as well, so callers may pass a field they have not
  // checked.
  Reference<css::lang::XServiceInfo> info(field, UNO_QUERY);
  if (!info.is() || !info->supportsService(OUString::createFromAscii("com.sun.star.text.textfield.Input"))) return {};
  return field_control_name(field);
}

FormControls find_form_controls(const Reference<css::text::XTextDocument>& doc,
                                const std::vector<text::Text>& box_names) {
  Walk walk{box_names, {}};
  walk.text(Reference<css::container::XEnumerationAccess>(doc->getText(), UNO_QUERY_THROW));
  // The boxes paired so far stay in the result on a mismatch; one box missing near the start would
  // shift all later names, so callers must look at unnamed_boxes before relying on them.
  if (walk.boxes_seen != box_names.size())
    walk.found.unnamed_boxes = text::from_utf8("Writer 中有 " + std::to_string(walk.boxes_seen) + " 个复选框，文件中有 " +
                                               std::to_string(box_names.size()) + " 个，无法确定它们的名称");
  // A member of a local is not moved implicitly on return; without std::move the map and vectors
  // would be copied.
  return std::move(walk.found);
}

// Leans towards true: a field or content control counts whether or not it has a name, and the
// first one found ends the search.
bool may_hold_form_controls(const Reference<css::container::XEnumerationAccess>& range) {
  const auto paragraphs = range->createEnumeration();
  while (paragraphs->hasMoreElements()) {
    Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), UNO_QUERY);
    if (!paragraph.is()) return true;  // a table
    const auto portions = paragraph->createEnumeration();
    while (portions->hasMoreElements()) {
      Reference<css::beans::XPropertySet> portion(portions->nextElement(), UNO_QUERY_THROW);
      OUString type;
      portion->getPropertyValue(OUString::createFromAscii("TextPortionType")) >>= type;
      if (type == "TextField" || type == "ContentControl") return true;
    }
  }
  return false;
}

text::Text label_caption(const FormControl& label) {
  // Of a label LibreOffice split into pieces, the first holds the whole
  // text; the pieces after it repeat it.
  OUString content;
  label.pieces.front()->getPropertyValue(OUString::createFromAscii("Content")) >>= content;
  // Just one mark is taken off: "Name" followed by two marks keeps the first of them.
  text::Text caption = from_ou(content);
  // A control around a whole paragraph keeps that paragraph's mark in the
  // field; the control's text ends before it.
  if (!caption.empty() && caption.back() == text::cr) caption.pop_back();
  return caption;
}

void set_label_caption(const Reference<css::text::XTextDocument>& doc, FormControl& label, text::TextView caption) {
  // One control again: the first piece shows the whole caption.
  label.pieces.front()->setPropertyValue(OUString::createFromAscii("Content"), css::uno::Any(to_ou(caption)));
  // Each surplus piece would go on showing the old caption. It is removed through the text that
  // holds its anchor, which can be a table cell and not the body.
  for (std::size_t i = 1; i < label.pieces.size(); ++i) {
    Reference<css::text::XTextContent> piece(label.pieces[i], UNO_QUERY_THROW);
    piece->getAnchor()->getText()->removeTextContent(piece);
  }
  // The removed fields must leave the vector too, or the next call would try to remove them again.
  label.pieces.resize(1);
  Reference<css::text::XTextFieldsSupplier> fields(doc, UNO_QUERY_THROW);
  // Refreshes the document's fields so that the text on display follows the new content.
  Reference<css::util::XRefreshable>(fields->getTextFields(), UNO_QUERY_THROW)->refresh();
}

bool box_checked(const FormControl& box) {
  bool checked = false;
  box.pieces.front()->getPropertyValue(OUString::createFromAscii("Checked")) >>= checked;
  return checked;
}

void set_box_checked(const FormControl& box, bool ticked) {
  const auto& control = box.pieces.front();
  control->setPropertyValue(OUString::createFromAscii("Checked"), css::uno::Any(ticked));
  // The box shows its state, as Word draws it.
  OUString shown;
  // The symbol comes from the control's own properties, so a form that draws its boxes with other
  // characters keeps them. Setting Checked and writing the symbol belong together, or state and
  // display would disagree.
  control->getPropertyValue(ticked ? OUString::createFromAscii("CheckedState") : OUString::createFromAscii("UncheckedState")) >>= shown;
  Reference<css::text::XText>(control, UNO_QUERY_THROW)->setString(shown);
}

// The label still refers to the removed fields afterwards, so the caller must not read or change
// it again.
void remove_label(const FormControl& label) {
  for (const auto& piece : label.pieces) {
    Reference<css::text::XTextContent> field(piece, UNO_QUERY_THROW);
    field->getAnchor()->getText()->removeTextContent(field);
  }
}

void remove_box(const FormControl& box, text::TextView name) {
  // Writer 7.4 neither removes a content control as a text content nor
  // when it is emptied: the range from its dummy character to its end is
  // deleted.
  const Reference<css::text::XTextRange> content = Reference<css::text::XTextContent>(box.pieces.front(), UNO_QUERY_THROW)->getAnchor();
  const Reference<css::text::XTextCursor> cursor = content->getText()->createTextCursorByRange(content->getStart());
  // Moves without selecting, to stand before the dummy character; the moves after it pass true and
  // so stretch the selection from there.
  cursor->goLeft(1, false);
  cursor->gotoRange(content->getEnd(), true);
  cursor->goRight(1, true);
  // The cursor stays in the paragraph once the selection is emptied, so the paragraph's properties
  // can be read and set through it below.
  cursor->setString(OUString());
  // The box's name stays with its paragraph, which Writer would write as a
  // control of that name around it: it goes with the box.
  const Reference<css::beans::XPropertySet> paragraph(cursor, UNO_QUERY_THROW);
  const OUString bag_name = OUString::createFromAscii("ParaInteropGrabBag");
  Sequence<css::beans::PropertyValue> bag;
  paragraph->getPropertyValue(bag_name) >>= bag;
  std::vector<css::beans::PropertyValue> kept;
  for (const auto& entry : bag) {
    Sequence<css::beans::PropertyValue> sdt;
    // Only a control entry with this box's name is left out. One with another name belongs to a
    // different control and is kept, as is everything else in the bag.
    if (entry.Name == "SdtPr" && (entry.Value >>= sdt) && sdt_name(sdt) == name) continue;
    kept.push_back(entry);
  }
  // Written back only if something was left out: 3 entries with 1 match leave 2, and 2 differs
  // from 3.
  if (kept.size() != static_cast<std::size_t>(bag.getLength()))
    paragraph->setPropertyValue(bag_name, css::uno::Any(Sequence<css::beans::PropertyValue>(kept.data(), kept.size())));
}

}  // namespace writer
