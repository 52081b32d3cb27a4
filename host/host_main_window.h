#pragma once
// The host's main window: an MDI area that holds the module's main screen (the window offers
// it to the module as its host MDI area while it exists), a menu that calls the module's
// exports, the "Janela" menu of its child windows, and a status bar with the logged-in
// operator and branch. Titled by the program's name; a maximised child adds its own title in
// brackets ("Retaguarda de Vendas - [Parâmetros de Vendas]").

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace vnd::host {

class ModuleLibrary;
struct ExportResult;

class HostMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HostMainWindow(const ModuleLibrary& module, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdiArea_; }

    // Shows the window where this user left it (geometry and state kept in QSettings when it
    // closed), or maximised the first time.
    void showWhereLeft();
    // "Ajuda → Sobre": the program, its version and the server it talks to.
    void showAbout();

    // Opens the main screen "Parâmetros de Vendas" (IniProc) as an MDI child and brings it
    // forward; an error of the module is shown in an error box. Returns the sub-window, or
    // null when the screen did not open.
    QMdiSubWindow* openSalesParameters();
    // Opens "Alteração Automática do Consumidor" (CriaCadAutoCons); errors as above.
    void openConsumerBulkChange();
    // Runs the modal parameter report "Relatório Parâmetros do Gestão de Vendas"
    // (CriaRelParametro) until it closes; errors as above.
    void openParameterReport();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Calls an export; a failure is shown as an error box. True when the export finished.
    bool callExport(const char* name);

    const ModuleLibrary& module_;
    QMdiArea* mdiArea_;
};

}  // namespace vnd::host
