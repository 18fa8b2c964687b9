#pragma once
// Where the selection goes when a dialog is done: each dialog's way-point
// bookmark. Each edition lists its own dialogs' way-points
// (editions/<folder>/way_points.cpp); way_point() looks them up.

#include <optional>
#include <span>

#include "platform/text/text.h"

namespace dialogs {

struct WayPoint {
  const char16_t* dialog;    // the form's name, "JJZZ"
  int mtype;                 // the mode it applies to (CGJL), 0: any mode
  const char16_t* bookmark;  // "WP_8"
};

// This edition's way-points (editions/<folder>/way_points.cpp).
std::span<const WayPoint> way_point_table();

// The way-point of the dialog named `dialog` ("JJZZ") in mode `mtype`.
// None for a dialog whose way-points all belong to other modes (CGJL
// opened with a mode the form does not use): it moves the selection
// nowhere. An error when the dialog does not exist in this edition.
std::optional<text::Text> way_point(text::TextView dialog, int mtype = 0);

}  // namespace dialogs
