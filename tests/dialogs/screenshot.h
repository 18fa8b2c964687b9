#pragma once
// Draws a loaded dialog as the applicant sees it, with its Qt widgets, into
// a PNG: the screenshot programs of tests/dialogs load a form from a small
// form document exactly as its ShowForm member would, then call this. A
// QApplication must exist.

#include <filesystem>

#include "platform/ui/form.h"

namespace dialogs_test {

// Shows `form` (already loaded), puts the focus on `focus`, grabs the
// window once it is drawn and saves it to `png`. 0 when written.
int save_screenshot(ui::Form& form, ui::Control& focus, const std::filesystem::path& png);

}  // namespace dialogs_test
