/*
 * Lifts the whole stack of override cursors while a modal screen runs and rebuilds it when the
 * screen closes.
 */
#include "framework/core/modal_screen.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QScopeGuard>
#include <vector>

namespace vnd::fw {

void showModal(QDialog& screen) {
    std::vector<QCursor> lifted;  // innermost first
    // Popping until no override cursor is left records the stack innermost first.
    while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
        lifted.push_back(*cursor);
        QGuiApplication::restoreOverrideCursor();
    }
    // The scope guard restores the cursors even when exec() throws. Replaying them from the
    // outermost rebuilds the stack in its earlier order.
    const auto putBack = qScopeGuard([&lifted] {
        for (auto cursor = lifted.rbegin(); cursor != lifted.rend(); ++cursor) {
            QGuiApplication::setOverrideCursor(*cursor);
        }
    });
    screen.exec();
}

}  // namespace vnd::fw
