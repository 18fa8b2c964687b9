#pragma once
// Where Writer draws a part of the form on the screen, found as a screen
// reader finds it: Writer's accessibility tree of the document's window
// (the paragraph that holds the view cursor, its characters' bounds) and
// of its dialogs and toolbars (a control's place on the screen). For tests
// that click as a user clicks.

#include <optional>

#include <com/sun/star/lang/XComponent.hpp>

#include "platform/text/text.h"
#include "tests/writer/writer_windows.h"

namespace writer_test {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// The middle of the caption of the form's label `control` as Writer draws
// it in the window that shows `doc` (scrolled into view by putting Writer's
// view cursor there); Writer's view cursor is then moved off the control,
// so that a click is what brings it back. None when the form has no such
// label or Writer does not tell where it is within 5 s.
std::optional<ScreenPoint> where_label_is_drawn(const css::uno::Reference<css::lang::XComponent>& doc,
                                                const text::Text& control);

// The middle of the first paragraph of the document that holds no field
// (the form's title), drawn in the window that shows `doc`.
std::optional<ScreenPoint> where_plain_text_is_drawn(const css::uno::Reference<css::lang::XComponent>& doc);

// The middle of `accessible` (a component: a button, a box) on the screen.
ScreenPoint middle_on_screen(const Accessible& accessible);

// The accessible context of the window that shows `doc`.
Accessible window_of(const css::uno::Reference<css::lang::XComponent>& doc);

}  // namespace writer_test
