/*
 * Builds the host's main window around an MDI area that it hands to the framework, with menus
 * whose actions call the module's exports by name. callExport turns a failed export into an error
 * box, and openSalesParameters then finds the opened screen among the area's children by its
 * widget type. Window geometry and state are written to QSettings on close, and only once the
 * close is going through. showWhereLeft reads them back at the next start.
 */
#include "host/host_main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>

#include "framework/core/dialogs.h"
#include "framework/core/host_values.h"
#include "framework/screens/padrao_grid.h"
#include "host/application_identity.h"
#include "host/module_library.h"
#include "host/window_menu.h"
#include "version/version.h"

namespace vnd::host {
namespace {

// Read once when the window is built; the label is not refreshed afterwards.
QString sessionText() {
    const fw::HostValues& values = fw::hostValues();
    QString text =
        QStringLiteral("Operador: %1 - %2    Filial: %3 - %4")
            .arg(values.operatorCode, values.operatorName, values.branchCode, values.branchName);
    if (values.branchLocked) text += QStringLiteral(" (somente esta filial)");
    return text;
}

// QSettings keys written by closeEvent and read by showWhereLeft; renaming them loses the layout
// users have saved.
constexpr char geometryKey[] = "janela/geometria";
constexpr char stateKey[] = "janela/estado";

// The sub-window of the module's main screen, the one record-maintenance screen it opens.
QMdiSubWindow* mainScreenWindow(const QMdiArea& area) {
    // The first child whose widget is a TfrmPadraoGrid or a subclass of it; null when there is
    // none.
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (qobject_cast<fw::TfrmPadraoGrid*>(sub->widget())) return sub;
    }
    return nullptr;
}

}  // namespace

HostMainWindow::HostMainWindow(const ModuleLibrary& module, QWidget* parent)
    : QMainWindow(parent), module_(module), mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(programName());
    mdiArea_->setObjectName(QStringLiteral("mdiPrincipal"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // Lets the framework place module screens in this area; the area is a child of this window, so
    // it lives as long as the window does.
    fw::setHostMdiArea(mdiArea_);

    QMenu* sales = menuBar()->addMenu(QStringLiteral("&Vendas"));
    sales->setObjectName(QStringLiteral("mnuVendas"));
    QAction* parameters = sales->addAction(QStringLiteral("&Parâmetros de Vendas"), this,
                                           [this] { openSalesParameters(); });
    parameters->setObjectName(QStringLiteral("mnuParametrosVendas"));
    parameters->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QAction* consumers = sales->addAction(QStringLiteral("Alteração Automática do &Consumidor"),
                                          this, [this] { openConsumerBulkChange(); });
    consumers->setObjectName(QStringLiteral("mnuAlteracaoConsumidor"));
    sales->addSeparator();
    QAction* quit = sales->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Placed between Vendas and Ajuda, because menus appear in the order they are added.
    menuBar()->addMenu(new WindowMenu(*mdiArea_, this));

    QMenu* help = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    help->setObjectName(QStringLiteral("mnuAjuda"));
    help->addAction(QStringLiteral("&Sobre"), this, &HostMainWindow::showAbout)
        ->setObjectName(QStringLiteral("mnuSobre"));

    auto* session = new QLabel(sessionText(), this);
    session->setObjectName(QStringLiteral("lblSessao"));
    statusBar()->addPermanentWidget(session);
}

QMdiSubWindow* HostMainWindow::openSalesParameters() {
    // The export reports only its status, so the screen is looked up afterwards; null also comes
    // back when IniProc finished but no grid screen is open.
    if (!callExport("IniProc")) return nullptr;
    return mainScreenWindow(*mdiArea_);
}

void HostMainWindow::showWhereLeft() {
    const QSettings settings;
    // restoreGeometry returns false on an empty value, as on a first run with nothing saved, and
    // the window then opens maximised.
    if (restoreGeometry(settings.value(geometryKey).toByteArray())) {
        restoreState(settings.value(stateKey).toByteArray());
        show();
    } else {
        showMaximized();
    }
}

void HostMainWindow::showAbout() {
    const fw::HostValues& values = fw::hostValues();
    // The multi-argument arg fills %1 to %3 with strings; the port is an int, so a second arg call
    // fills %4.
    fw::ShowAbout(QStringLiteral("%1\nParâmetros de Vendas (VND08600)\n\nVersão %2\n"
                                 "Servidor: %3:%4")
                      .arg(programName(), QString::fromStdString(versionText()), values.serverHost)
                      .arg(values.serverPort));
}

void HostMainWindow::openConsumerBulkChange() { callExport("CriaCadAutoCons"); }

void HostMainWindow::openParameterReport() { callExport("CriaRelParametro"); }

bool HostMainWindow::callExport(const char* name) {
    const ExportResult result = module_.call(name);
    // Only Failed shows a box, and an empty error text is replaced by a generic message; the
    // result is true for Done alone.
    if (result.status == ExportResult::Status::Failed) {
        fw::ShowError(result.error.isEmpty()
                          ? QStringLiteral("O módulo informou um erro sem descrição.")
                          : result.error);
    }
    return result.status == ExportResult::Status::Done;
}

void HostMainWindow::closeEvent(QCloseEvent* event) {
    // Each screen runs its own close handler; one that refuses keeps the host open.
    mdiArea_->closeAllSubWindows();
    if (!mdiArea_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // Written only after the close is certain, so a refused close leaves the last saved layout in
    // place.
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(stateKey, saveState());
    event->accept();
}

}  // namespace vnd::host
