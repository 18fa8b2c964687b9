/*
 * Finds places on the screen by joining two views of one document: the UNO model, which knows the
 * fields and moves the view cursor, and the accessibility tree, which knows where characters are
 * drawn. For a label, the model gives the caption and puts the cursor into it; the caret the tree
 * reports then tells which paragraph, and which occurrence of the caption in it, is meant. The
 * searches for text repeat for about five seconds, because the tree may follow the cursor late. No
 * state is kept between calls, and the label search moves the user's cursor.
 */
#include "tests/writer/form_on_screen.h"

#include <chrono>
#include <functional>
#include <thread>

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessible.hpp>
#include <com/sun/star/accessibility/XAccessibleComponent.hpp>
#include <com/sun/star/accessibility/XAccessibleText.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include "writer/form_controls.h"
#include "writer/uno_text.h"

namespace writer_test {

namespace a11y = css::accessibility;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using namespace std::chrono_literals;

namespace {

Reference<css::frame::XController> controller_of(const Reference<css::lang::XComponent>& doc) {
  return Reference<css::frame::XModel>(doc, UNO_QUERY_THROW)->getCurrentController();
}

Reference<css::text::XTextViewCursor> view_cursor(const Reference<css::lang::XComponent>& doc) {
  return Reference<css::text::XTextViewCursorSupplier>(controller_of(doc), UNO_QUERY_THROW)->getViewCursor();
}

// The text of the form's label `control` (an input field), or none.
Reference<css::text::XTextRange> label_anchor(const Reference<css::lang::XComponent>& doc, const text::Text& control) {
  const auto fields =
      Reference<css::text::XTextFieldsSupplier>(doc, UNO_QUERY_THROW)->getTextFields()->createEnumeration();
  while (fields->hasMoreElements()) {
    const Reference<css::text::XTextField> field(fields->nextElement(), UNO_QUERY_THROW);
    if (writer::label_name_of_field(Reference<css::beans::XPropertySet>(field, UNO_QUERY_THROW)) == control)
      return field->getAnchor();
  }
  return nullptr;
}

// Outside a field the property yields no reference, the extraction leaves `field` empty and the
// answer is false.
bool in_a_field(const Reference<css::text::XTextViewCursor>& cursor) {
  Reference<css::beans::XPropertySet> field;
  Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW)->getPropertyValue(writer::to_ou(std::string("TextField"))) >>=
      field;
  return field.is();
}

// Every paragraph of the document Writer shows now, in the tree's order.
std::vector<Reference<a11y::XAccessibleText>> shown_paragraphs(const Reference<css::lang::XComponent>& doc) {
  std::vector<Reference<a11y::XAccessibleText>> found;
  // `in_document` turns true at the document's text and stays so below it, so paragraphs elsewhere
  // in the window are not taken. The walk stops below depth 14 and after 200 children of one node;
  // a paragraph beyond either limit is not found.
  std::function<void(const Accessible&, int, bool)> walk = [&](const Accessible& c, int depth, bool in_document) {
    if (depth > 14) return;
    const sal_Int16 role = c->getAccessibleRole();
    if (in_document && role == a11y::AccessibleRole::PARAGRAPH) {
      found.emplace_back(c, UNO_QUERY);
      // A paragraph ends its branch: what lies inside it is not searched.
      return;
    }
    in_document = in_document || role == a11y::AccessibleRole::DOCUMENT_TEXT;
    for (sal_Int32 k = 0; k < std::min<sal_Int32>(c->getAccessibleChildCount(), 200); ++k) {
      const Reference<a11y::XAccessible> each = c->getAccessibleChild(k);
      const Accessible child = each.is() ? each->getAccessibleContext() : nullptr;
      if (child.is()) walk(child, depth + 1, in_document);
    }
  };
  walk(window_of(doc), 0, false);
  return found;
}

ScreenPoint middle_of_character(const Reference<a11y::XAccessibleText>& paragraph, sal_Int32 index) {
  // The character's bounds count from the paragraph's corner, so the paragraph's place on the
  // screen is added: origin 300, box at 40 and 11 wide give 300 + 40 + 5 = 345.
  const css::awt::Rectangle box = paragraph->getCharacterBounds(index);
  const css::awt::Point origin = Reference<a11y::XAccessibleComponent>(paragraph, UNO_QUERY_THROW)->getLocationOnScreen();
  return {origin.X + box.X + box.Width / 2, origin.Y + box.Y + box.Height / 2};
}

template <typename Find>
std::optional<ScreenPoint> within_5_seconds(Find find) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (true) {
    // Tried before the clock is read, so `find` runs at least once.
    if (std::optional<ScreenPoint> found = find()) return found;
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(50ms);
  }
}

}  // namespace

Accessible window_of(const Reference<css::lang::XComponent>& doc) {
  return Reference<a11y::XAccessible>(controller_of(doc)->getFrame()->getContainerWindow(), UNO_QUERY_THROW)
      ->getAccessibleContext();
}

ScreenPoint middle_on_screen(const Accessible& accessible) {
  const Reference<a11y::XAccessibleComponent> component(accessible, UNO_QUERY_THROW);
  const css::awt::Point at = component->getLocationOnScreen();
  const css::awt::Size size = component->getSize();
  return {at.X + size.Width / 2, at.Y + size.Height / 2};
}

std::optional<ScreenPoint> where_label_is_drawn(const Reference<css::lang::XComponent>& doc, const text::Text& control) {
  const Reference<css::text::XTextRange> label = label_anchor(doc, control);
  if (!label.is()) return std::nullopt;
  const rtl::OUString caption = label->getString();
  const Reference<css::text::XTextViewCursor> cursor = view_cursor(doc);
  cursor->gotoRange(label->getStart(), false);
  // One step on from the anchor's start, so that the caret stands at the caption and not merely
  // before the field.
  cursor->goRight(1, false);
  // The paragraph with Writer's caret, and the caption there around it.
  Reference<a11y::XAccessibleText> paragraph;
  sal_Int32 middle = -1;
  const auto found = within_5_seconds([&]() -> std::optional<ScreenPoint> {
    for (const auto& p : shown_paragraphs(doc)) {
      const sal_Int32 caret = p.is() ? p->getCaretPosition() : -1;
      if (caret < 0) continue;
      const rtl::OUString shown = p->getText();
      // A caption can occur several times in a paragraph; the caret picks one, both ends counting.
      // With a caption of 4 characters at 0 and 10 and the caret at 11, 0 to 4 fails, 10 to 14
      // holds, and `middle` is 12.
      for (sal_Int32 at = shown.indexOf(caption); at >= 0; at = shown.indexOf(caption, at + 1))
        if (at <= caret && caret <= at + caption.getLength()) {
          paragraph = p;
          middle = at + caption.getLength() / 2;
          return middle_of_character(p, middle);
        }
    }
    return std::nullopt;
  });
  if (!found) return std::nullopt;
  // Off the label, a character or a few to its left (still in view).
  cursor->gotoRange(label->getStart(), false);
  // After four steps it stops, even if the cursor is still in a field.
  for (int i = 0; i < 4 && in_a_field(cursor); ++i) cursor->goLeft(1, false);
  // Measured again, since moving the cursor can scroll the view; paragraph and index still name
  // the same character.
  return middle_of_character(paragraph, middle);
}

std::optional<ScreenPoint> where_plain_text_is_drawn(const Reference<css::lang::XComponent>& doc) {
  return within_5_seconds([&]() -> std::optional<ScreenPoint> {
    for (const auto& p : shown_paragraphs(doc))
      if (p.is() && p->getCharacterCount() > 2 && p->getText().indexOf('[') < 0) return middle_of_character(p, 1);
    return std::nullopt;
  });
}

}  // namespace writer_test
