#pragma once
// The "Janela" menu of the main window: arranges the child windows of the MDI area (cascade,
// tile, next) and lists the open ones, numbered in the order they were opened, the active one
// checked; choosing one brings it forward and restores it when it was minimised. The list is
// made afresh each time the menu opens, so it never names a window already closed.

#include <QMenu>

class QActionGroup;
class QMdiArea;

namespace vnd::host {

class WindowMenu : public QMenu {
    Q_OBJECT
public:
    WindowMenu(QMdiArea& area, QWidget* parent);

    // Puts the entries of the windows open now under the arranging ones; runs when the menu
    // is about to show.
    void listWindows();

private:
    QMdiArea& area_;
    QAction* listSeparator_ = nullptr;
    QActionGroup* listed_ = nullptr;  // one entry per open window, only the active one checked
};

}  // namespace vnd::host
