/*
 * Builds the window menu from three arranging actions and rebuilds the list of MDI child windows
 * on each aboutToShow. The list entries live in a QActionGroup, so they can be deleted together
 * before each rebuild while the arranging actions stay.
 */
#include "host/window_menu.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace vnd::host {
namespace {

// "&1 Parâmetros de Vendas": the first nine get a number the keyboard reaches. An ampersand of
// the title is shown as itself, not taken for a mnemonic.
QString entryText(int number, const QString& title) {
    QString shown = title;
    // Doubling each ampersand makes Qt show it literally, so "Compras & Vendas" appears as
    // written.
    shown.replace(u'&', QStringLiteral("&&"));
    // The tenth and later entries get no mnemonic, for example "10 Title".
    return number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(shown)
                       : QStringLiteral("%1 %2").arg(number).arg(shown);
}

}  // namespace

WindowMenu::WindowMenu(QMdiArea& area, QWidget* parent)
    : QMenu(QStringLiteral("&Janela"), parent), area_(area) {
    setObjectName(QStringLiteral("mnuJanela"));
    addAction(QStringLiteral("&Cascata"), &area_, &QMdiArea::cascadeSubWindows)
        ->setObjectName(QStringLiteral("mnuCascata"));
    addAction(QStringLiteral("&Lado a lado"), &area_, &QMdiArea::tileSubWindows)
        ->setObjectName(QStringLiteral("mnuLadoALado"));
    QAction* next = addAction(QStringLiteral("&Próxima"), &area_, &QMdiArea::activateNextSubWindow);
    next->setObjectName(QStringLiteral("mnuProxima"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    listSeparator_ = addSeparator();
    listed_ = new QActionGroup(this);
    connect(this, &QMenu::aboutToShow, this, &WindowMenu::listWindows);
}

void WindowMenu::listWindows() {
    // Deleting the old entries takes them out of both the menu and the group before the new list
    // is added.
    qDeleteAll(listed_->actions());
    const QList<QMdiSubWindow*> windows = area_.subWindowList(QMdiArea::CreationOrder);
    listSeparator_->setVisible(!windows.isEmpty());
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        QAction* entry = addAction(entryText(++number, window->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(window == area_.currentSubWindow());
        listed_->addAction(entry);
        // The entry holds only a QPointer, so choosing it after its window closed does nothing.
        const QPointer<QMdiSubWindow> target(window);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            area_.setActiveSubWindow(target);
        });
    }
}

}  // namespace vnd::host
