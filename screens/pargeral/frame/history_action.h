#pragma once
// The main screen's "Histórico" action: a toolbar button and a maintenance-menu item, also on
// Ctrl+H, that open the change history of the current row of the record set bound to
// dtsPadrao. It is enabled while that record set browses a current row of a table whose
// history the screen knows how to ask for.

#include <QObject>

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
    HistoryAction(fw::TfrmPadraoGrid& screen, ConnectionSource connection);

    // Enables the action for the bound record set and its state.
    void update();
    // Ctrl+H while the action is enabled opens the history; true when the key was used.
    bool keyDown(const QKeyEvent& key);
    // Opens the history dialog of the current row, modally.
    void sbtHistoricoClick();

private:
    fw::TfrmPadraoGrid& screen_;
    ConnectionSource connection_;

public:
    QAction* const mnuHistorico;
    QToolButton* const sbtHistorico;
};

}  // namespace vnd::screens
