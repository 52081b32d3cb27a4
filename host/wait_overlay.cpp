/*
 * Shows the busy cursor on every show and, for kinds with a text, a panel centred on a visible
 * window. Shows and hides nest and are counted in depth_, so only the outermost pair creates and
 * deletes the panel.
 */
#include "host/wait_overlay.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vnd::host {
namespace {

QWidget* makePanel(QWidget* window, const QString& text) {
    auto* panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("panAguarde"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::ToolTipBase);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(text, panel));
    auto* bar = new QProgressBar(panel);
    // A range of 0 to 0 turns the bar into an indefinite busy indicator.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    panel->adjustSize();
    panel->move((window->width() - panel->width()) / 2, (window->height() - panel->height()) / 2);
    return panel;
}

}  // namespace

WaitOverlay::WaitOverlay(QWidget* fallbackWindow) : fallbackWindow_(fallbackWindow) {}

QString WaitOverlay::textOf(int kind) {
    switch (kind) {
        case 0:
            return QStringLiteral("Conectando ao servidor de aplicação...");
        case 6:
            return QStringLiteral("Processando, aguarde...");
        default:
            return {};
    }
}

void WaitOverlay::show(QWidget* mainWindow, int kind) {
    cursor_.show(mainWindow, kind);
    if (depth_++ > 0) return;
    // A screen being created is not on the desktop yet: the panel then covers the host.
    QWidget* window = mainWindow && mainWindow->window()->isVisible() ? mainWindow->window()
                                                                      : fallbackWindow_.data();
    const QString text = textOf(kind);
    // No panel is made when no visible window can hold it or the kind has no text. depth_ still
    // counted this show, so the matching hide balances it.
    if (!window || !window->isVisible() || text.isEmpty()) return;
    panel_ = makePanel(window, text);
    panel_->show();
    panel_->raise();
    // repaint paints at once instead of queueing, so the panel appears before the blocking call
    // starts.
    panel_->repaint();
}

void WaitOverlay::hide() {
    cursor_.hide();
    // An unmatched hide leaves depth_ at zero. Deleting a null QPointer's pointer does nothing,
    // which covers a show that made no panel.
    if (depth_ == 0 || --depth_ > 0) return;
    delete panel_.data();
}

}  // namespace vnd::host
