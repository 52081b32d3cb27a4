#pragma once
// The main screen's "Histórico" action: a toolbar button and a maintenance-menu item, also on
// Ctrl+H, that open the change history of the current row of the record set bound to
// dtsPadrao. It is enabled while that record set browses a current row and its tab declared
// the table that keeps its history. The row is named to the server by its key fields and
// their values; the server puts them in the table's key order.

#include <QObject>

#include "screens/pargeral/frame/tab_declarations.h"
#include "screens/pargeral/shared/connection_source.h"

class QAction;
class QKeyEvent;
class QToolButton;

namespace vnd::fw {
class TfrmPadraoGrid;
}

namespace vnd::screens {

class HistoryAction : public QObject {
    Q_OBJECT
public:
    // Puts the button before the print button and the item at the end of the maintenance menu.
    // `declarations` says which table keeps the history of each record set.
    HistoryAction(fw::TfrmPadraoGrid& screen, const TabDeclarations& declarations,
                  ConnectionSource connection);

    // Enables the action for the bound record set and its state.
    void update();
    // Ctrl+H while the action is enabled opens the history; true when the key was used.
    bool keyDown(const QKeyEvent& key);
    // Opens the history dialog of the current row, modally.
    void sbtHistoricoClick();

private:
    fw::TfrmPadraoGrid& screen_;
    const TabDeclarations& declarations_;
    ConnectionSource connection_;

public:
    QAction* const mnuHistorico;
    QToolButton* const sbtHistorico;
};

}  // namespace vnd::screens
