#pragma once
// The host speaks Brazilian Portuguese: numbers and dates in Brazilian formats, and the texts
// Qt writes itself (the buttons of standard dialogs, context menus) in Portuguese.

class QApplication;

namespace vnd::host {

// Makes pt_BR the default locale and installs Qt's pt_BR translations when they are installed
// (Debian's qt6-translations-l10n); false when they were not found, the texts then stay in
// English.
bool useBrazilianPortuguese(QApplication& app);

}  // namespace vnd::host
