#pragma once
// Qt's own windows (the file and print dialogs, a text box's context menu)
// in Chinese like the rest of formdesk: Qt's zh_CN translations, which
// Debian ships in qt6-translations-l10n.

class QCoreApplication;

namespace host {

// Loads them into `app`; false when they are not installed (Qt then speaks
// English, nothing else changes).
bool install_qt_translations(QCoreApplication& app);

}  // namespace host
