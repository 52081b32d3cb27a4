#include "host/application_identity.h"

#include <QApplication>
#include <QIcon>

#include "version/version.h"

namespace vnd::host {

QString programName() { return QStringLiteral("Retaguarda de Vendas"); }

void identifyApplication() {
    QApplication::setOrganizationName(QStringLiteral("vnd"));
    QApplication::setApplicationName(QStringLiteral("vnd-host"));
    QApplication::setApplicationVersion(QString::fromStdString(versionText()));
    // The icon of every window, and the menu entry the desktop matches the window to.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vnd-host/vnd-desktop.png")));
    QApplication::setDesktopFileName(QStringLiteral("vnd-desktop"));
}

}  // namespace vnd::host
