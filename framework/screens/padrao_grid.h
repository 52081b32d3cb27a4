#pragma once
// TfrmPadraoGrid: the base of record-maintenance screens. A toolbar and a maintenance menu act
// on the record set bound to the shared data source dtsPadrao; a page control whose first page
// holds a grid of that record set; a navigator panel with the name label dbtNome; the message
// tables msgPadrao (the screen's) and msgMensagensPadroes (the base's, key "Excl").
//
// Life of a screen: the derived constructor registers its record sets in data() and builds its
// own pages; the creator then calls FormCreate() once (which binds every control declared in
// the .ui files and may throw: the screen is then not shown). Closing runs FormClose().
//
// Each handler is virtual: a derived screen overrides it and calls the base first. The toolbar
// buttons take no focus and mirror the menu items of the same action: enabling or disabling
// mnuAlterar enables or disables sbtAlterar. Keys typed anywhere in the screen reach
// FormKeyDown first, keys typed in the grid dbgPadraoKeyPress. Handlers run behind the event
// boundary: Abort cancels silently, other errors are shown.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "framework/controls/data_grid.h"
#include "framework/controls/data_navigator.h"
#include "framework/controls/data_registry.h"
#include "framework/core/messages.h"

namespace Ui {
class TfrmPadraoGrid;
}

namespace vnd::fw {

class LabelLink;

class TfrmPadraoGrid : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPadraoGrid(QWidget* parent = nullptr);
    ~TfrmPadraoGrid() override;

    // --- inherited handlers
    // Binds the controls of the screen and shows the toolbar for the state of dtsPadrao.
    virtual void FormCreate();
    virtual void FormClose();
    // Keys of the whole screen, seen before the control that has the focus: F2 change, F3
    // search, F5 reload, Escape cancel, Ctrl+Enter confirm, each only while its action is
    // enabled. True when the key was used (it then goes no further).
    virtual bool FormKeyDown(QKeyEvent& key);
    // Keys of the grid: Insert includes, Ctrl+Delete deletes (each only while enabled), Enter
    // moves to the next column. True when the key was used.
    virtual bool dbgPadraoKeyPress(QKeyEvent& key);
    // Enables the actions for the state of dtsPadrao: in browse include and reload, and with a
    // current row also change, delete and search; while editing confirm and cancel only.
    virtual void dtsPadraoStateChange();
    virtual void sbtIncluirClick();
    virtual void sbtAlterarClick();
    // Asks "Excl"; only the answer yes deletes the current row.
    virtual void sbtExcluirClick();
    // Lets the user pick a row of the bound record set in the search list, titled searchTitle().
    virtual void sbtProcurarClick();
    // What the search list of the bound record set searches; the screen's title unless the
    // screen names what is bound.
    virtual QString searchTitle() const { return windowTitle(); }
    // Writes what the focused control (or the open cell editor of a grid) holds and runs its
    // exit check, then posts the bound record set when it is editing.
    virtual void sbtConfirmarClick();
    virtual void sbtCancelarClick();
    // The screen's own reload and print actions.
    virtual void sbtVerificarClick() = 0;
    virtual void sbtImprimirClick() = 0;

    // --- record sets and data sources of the screen, by name
    DataRegistry& data() { return data_; }

    // --- the name label: which field it shows, and whether it follows dtsPadrao
    void setNameField(const QString& field);
    void detachNameLabel();
    void attachNameLabel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmPadraoGrid> ui_;
    DataRegistry data_;
    LabelLink* nameLink_ = nullptr;

public:
    // --- components
    DataSource& dtsPadrao;
    TMessages msgPadrao;
    TMessages msgMensagensPadroes;
    QFrame* const panMenu;
    QToolButton* const sbtIncluir;
    QToolButton* const sbtAlterar;
    QToolButton* const sbtExcluir;
    QToolButton* const sbtProcurar;
    QToolButton* const sbtVerificar;
    QToolButton* const sbtOrdenar;
    QToolButton* const sbtCancelar;
    QToolButton* const sbtConfirmar;
    QToolButton* const sbtAjuda;
    QToolButton* const sbtImprimir;
    QToolButton* const sbtFechar;
    QLabel* const lblCodTela;
    QMenuBar* const mnuMenu;
    QMenu* const mnuOperacao;
    QAction* const mnuListagem;
    QAction* const mnuConfigImpressora;
    QAction* const mnuSair;
    QMenu* const mnuManutencao;
    QAction* const mnuIncluir;
    QAction* const mnuAlterar;
    QAction* const mnuExcluir;
    QAction* const mnuProcurar;
    QAction* const mnuVerificar;
    QAction* const mnuOrdenar;
    QAction* const mnuCancelar;
    QAction* const mnuConfirmar;
    QTabWidget* const pgcPadrao;
    QWidget* const tshPadrao;
    QScrollArea* const scbFolhaDados;
    QFrame* const panDbgPadrao;
    DataGrid* const dbgPadrao;
    QFrame* const panNavigator;
    QLabel* const dbtNome;
    DataNavigator* const dbnPadrao;
    QMenu* const pmnNavegar;
};

}  // namespace vnd::fw
