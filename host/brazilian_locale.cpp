/*
 * Makes pt_BR the default locale, which stays set even when Qt's qtbase catalogue for it is
 * missing, and installs that catalogue on the application when it loads.
 */
#include "host/brazilian_locale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vnd::host {

bool useBrazilianPortuguese(QApplication& app) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    // Parented to the application, so it stays installed for the program's life and is deleted by
    // hand only when loading fails.
    auto* translator = new QTranslator(&app);
    if (!translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

}  // namespace vnd::host
