#pragma once
// The fonts the view draws a run in: the families the document names for it
// (w:rFonts: the Latin font, then the East Asian one), each as fontconfig
// resolves it on this machine for that script. SimSun becomes the installed
// Chinese serif (Noto Serif CJK SC), SimHei the Chinese sans, Times New Roman
// its metric twin (Liberation Serif). Qt takes the families in order, so
// Chinese characters come from the document's Chinese font and Latin ones
// from its Latin font.

#include <string>

#include <QStringList>

namespace host {

// Either name may be empty (then the generic serif of that script stands in).
QStringList font_families(const std::string& latin, const std::string& east_asian);

}  // namespace host
