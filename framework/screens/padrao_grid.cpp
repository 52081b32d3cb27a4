/*
 * Drives a grid maintenance screen over one data source. Menu actions carry the handlers and each
 * toolbar button mirrors its action, so clicks, menu choices and keys all reach the same handler.
 * dtsPadraoStateChange enables the actions from the data source's state on every state change or
 * reload, and trigger refuses hidden or disabled actions, so keyboard shortcuts follow the same
 * rules as the buttons. An application-wide event filter passes this screen's key presses to
 * FormKeyDown, while the grid's own handler maps Insert, Ctrl+Delete and Enter. Closing is refused
 * while the data source edits, and FormClose detaches the record set.
 */
#include "framework/screens/padrao_grid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

#include "framework/controls/bind_controls.h"
#include "framework/controls/enter_moves_on.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/field_link.h"
#include "framework/controls/focus_handlers.h"
#include "framework/controls/label_link.h"
#include "framework/core/dialogs.h"
#include "ui_padrao_grid.h"

namespace vnd::fw {
namespace {

Ui::TfrmPadraoGrid* buildUi(QMainWindow* screen) {
    auto* ui = new Ui::TfrmPadraoGrid;
    ui->setupUi(screen);
    return ui;
}

// The button shows the action: its text, its enabled state, and a click triggers it.
void mirror(QToolButton* button, QAction* action) {
    // The button takes no focus, so a click does not move the focus out of the control being
    // edited; sbtConfirmarClick leaves that control itself.
    button->setDefaultAction(action);
    button->setFocusPolicy(Qt::NoFocus);
}

// Runs an action the user may use now; false when there is none or it is disabled.
bool trigger(QAction* action) {
    // Checking visibility as well as the enabled state keeps hidden actions unreachable by key.
    if (!action || !action->isVisible() || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

}  // namespace

TfrmPadraoGrid::TfrmPadraoGrid(QWidget* parent)
    : QMainWindow(parent),
      ui_(buildUi(this)),
      dtsPadrao(data_.addDataSource(QStringLiteral("dtsPadrao"))),
      msgMensagensPadroes(QStringLiteral("Excl|Confirma exclusão?")),
      panMenu(ui_->panMenu),
      sbtIncluir(ui_->sbtIncluir),
      sbtAlterar(ui_->sbtAlterar),
      sbtExcluir(ui_->sbtExcluir),
      sbtProcurar(ui_->sbtProcurar),
      sbtVerificar(ui_->sbtVerificar),
      sbtOrdenar(ui_->sbtOrdenar),
      sbtCancelar(ui_->sbtCancelar),
      sbtConfirmar(ui_->sbtConfirmar),
      sbtAjuda(ui_->sbtAjuda),
      sbtImprimir(ui_->sbtImprimir),
      sbtFechar(ui_->sbtFechar),
      lblCodTela(ui_->lblCodTela),
      mnuMenu(ui_->mnuMenu),
      mnuOperacao(ui_->mnuOperacao),
      mnuListagem(ui_->mnuListagem),
      mnuConfigImpressora(ui_->mnuConfigImpressora),
      mnuSair(ui_->mnuSair),
      mnuManutencao(ui_->mnuManutencao),
      mnuIncluir(ui_->mnuIncluir),
      mnuAlterar(ui_->mnuAlterar),
      mnuExcluir(ui_->mnuExcluir),
      mnuProcurar(ui_->mnuProcurar),
      mnuVerificar(ui_->mnuVerificar),
      mnuOrdenar(ui_->mnuOrdenar),
      mnuCancelar(ui_->mnuCancelar),
      mnuConfirmar(ui_->mnuConfirmar),
      pgcPadrao(ui_->pgcPadrao),
      tshPadrao(ui_->tshPadrao),
      scbFolhaDados(ui_->scbFolhaDados),
      panDbgPadrao(ui_->panDbgPadrao),
      dbgPadrao(ui_->dbgPadrao),
      panNavigator(ui_->panNavigator),
      dbtNome(ui_->dbtNome),
      dbnPadrao(ui_->dbnPadrao),
      pmnNavegar(new QMenu(this)) {
    mirror(sbtIncluir, mnuIncluir);
    mirror(sbtAlterar, mnuAlterar);
    mirror(sbtExcluir, mnuExcluir);
    mirror(sbtProcurar, mnuProcurar);
    mirror(sbtVerificar, mnuVerificar);
    mirror(sbtCancelar, mnuCancelar);
    mirror(sbtConfirmar, mnuConfirmar);
    mirror(sbtImprimir, mnuListagem);
    // This is set after mirror, because setDefaultAction gives the button the action's text.
    sbtImprimir->setText(QStringLiteral("Imprimir"));
    // Ordering, help and printer set-up have no implementation in this system.
    for (QWidget* button : {static_cast<QWidget*>(sbtOrdenar), static_cast<QWidget*>(sbtAjuda)}) {
        button->hide();
    }
    mnuOrdenar->setVisible(false);
    mnuConfigImpressora->setVisible(false);

    // The handlers hang on the actions, not on the buttons, so a mirrored click, a menu choice and
    // a shortcut through trigger all run one handler behind guarded.
    const auto on = [this](QAction* action, void (TfrmPadraoGrid::*handler)()) {
        connect(action, &QAction::triggered, this,
                guarded([this, handler] { (this->*handler)(); }));
    };
    on(mnuIncluir, &TfrmPadraoGrid::sbtIncluirClick);
    on(mnuAlterar, &TfrmPadraoGrid::sbtAlterarClick);
    on(mnuExcluir, &TfrmPadraoGrid::sbtExcluirClick);
    on(mnuProcurar, &TfrmPadraoGrid::sbtProcurarClick);
    on(mnuVerificar, &TfrmPadraoGrid::sbtVerificarClick);
    on(mnuCancelar, &TfrmPadraoGrid::sbtCancelarClick);
    on(mnuConfirmar, &TfrmPadraoGrid::sbtConfirmarClick);
    on(mnuListagem, &TfrmPadraoGrid::sbtImprimirClick);
    connect(mnuSair, &QAction::triggered, this, &QWidget::close);
    connect(sbtFechar, &QToolButton::clicked, this, &QWidget::close);
    sbtFechar->setFocusPolicy(Qt::NoFocus);

    pmnNavegar->setObjectName(QStringLiteral("pmnNavegar"));
    for (QToolButton* button : {dbnPadrao->firstButton(), dbnPadrao->priorButton(),
                                dbnPadrao->nextButton(), dbnPadrao->lastButton()}) {
        // Each menu entry clicks the navigator button itself, so navigation stays with the
        // navigator.
        QAction* move = pmnNavegar->addAction(button->toolTip(), button, &QToolButton::click);
        // The enabled states are copied each time the menu opens, because the buttons change with
        // the data source's position.
        connect(pmnNavegar, &QMenu::aboutToShow, move,
                [move, button] { move->setEnabled(button->isEnabled()); });
    }
    dbgPadrao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgPadrao, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pmnNavegar->popup(dbgPadrao->viewport()->mapToGlobal(at));
    });
    dbgPadrao->setKeyPressHandler(
        [this](const QString&, QKeyEvent& key) { return dbgPadraoKeyPress(key); });
    dbnPadrao->setDataSource(&dtsPadrao);

    // A reload can change the rows without a state change, so it also refreshes which actions are
    // enabled.
    const auto stateChange = guarded([this] { dtsPadraoStateChange(); });
    connect(&dtsPadrao, &DataSource::stateChanged, this, stateChange);
    connect(&dtsPadrao, &DataSource::dataReloaded, this, stateChange);
    // The filter sees the key presses of every widget in the application; eventFilter narrows them
    // to this screen.
    qApp->installEventFilter(this);
    enterMovesOn(this);
}

TfrmPadraoGrid::~TfrmPadraoGrid() {
    // The handlers of the derived screen are gone already: nothing may call them while the
    // widgets are torn down.
    qApp->removeEventFilter(this);
    dropFocusHandlers(this);
}

void TfrmPadraoGrid::FormCreate() {
    bindControls(this, data_, &msgPadrao);
    nameLink_ = static_cast<LabelLink*>(FieldLink::of(dbtNome));
    // This runs once here to set the actions for the state the bound record set is already in.
    dtsPadraoStateChange();
}

void TfrmPadraoGrid::FormClose() { dtsPadrao.setRecordSet(nullptr); }

bool TfrmPadraoGrid::FormKeyDown(QKeyEvent& key) {
    const bool control = key.modifiers() & Qt::ControlModifier;
    QAction* action = nullptr;
    switch (key.key()) {
        case Qt::Key_F2:
            action = mnuAlterar;
            break;
        case Qt::Key_F3:
            action = mnuProcurar;
            break;
        case Qt::Key_F5:
            action = mnuVerificar;
            break;
        case Qt::Key_Escape:
            action = mnuCancelar;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Plain Enter is not taken here; only Ctrl+Enter confirms.
            action = control ? mnuConfirmar : nullptr;
            break;
        default:
            break;
    }
    // A null, hidden or disabled action returns false, which leaves the key to its widget.
    return trigger(action);
}

bool TfrmPadraoGrid::dbgPadraoKeyPress(QKeyEvent& key) {
    const bool control = key.modifiers() & Qt::ControlModifier;
    if (key.key() == Qt::Key_Insert) return trigger(mnuIncluir);
    if (key.key() == Qt::Key_Delete && control) return trigger(mnuExcluir);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // While a cell editor is open, Enter belongs to the editor, so the key is not used here.
    if (!enter || control || dbgPadrao->editingCell()) return false;
    const QModelIndex current = dbgPadrao->currentIndex();
    const QModelIndex next = current.sibling(current.row(), current.column() + 1);
    // Example: Enter on row 3, column 2 moves to column 3. At the last column the sibling is
    // invalid, so the cell stays where it is and the key is still consumed.
    if (next.isValid()) dbgPadrao->setCurrentIndex(next);
    return true;
}

void TfrmPadraoGrid::dtsPadraoStateChange() {
    const RecordSet* set = dtsPadrao.recordSet();
    const bool browse = dtsPadrao.state() == RecordSetState::Browse;
    // Incluir and Verificar need browse state; Alterar, Excluir and Procurar also need a current
    // row; Cancelar and Confirmar need edit state; closing needs edit state off.
    const bool onRow = browse && set->currentRow() >= 0;
    const bool editing = dtsPadrao.editing();
    mnuIncluir->setEnabled(browse);
    mnuAlterar->setEnabled(onRow);
    mnuExcluir->setEnabled(onRow);
    mnuProcurar->setEnabled(onRow);
    mnuVerificar->setEnabled(browse);
    mnuCancelar->setEnabled(editing);
    mnuConfirmar->setEnabled(editing);
    sbtFechar->setEnabled(!editing);
    mnuSair->setEnabled(!editing);
    dbnPadrao->setEnabled(browse);
}

void TfrmPadraoGrid::sbtIncluirClick() {
    if (RecordSet* set = dtsPadrao.recordSet()) set->append();
}

void TfrmPadraoGrid::sbtAlterarClick() {
    if (RecordSet* set = dtsPadrao.recordSet()) set->edit();
}

void TfrmPadraoGrid::sbtExcluirClick() {
    RecordSet* set = dtsPadrao.recordSet();
    if (!set) return;
    const ModalResult answer = msgMensagensPadroes.ShowMsg(
        QStringLiteral("Excl"), DialogType::Confirmation, 0, mbYes | mbNo);
    // Any answer other than Yes leaves the row in place.
    if (answer == mrYes) set->deleteRow();
}

void TfrmPadraoGrid::sbtProcurarClick() {
    RecordSet* set = dtsPadrao.recordSet();
    if (!set || set->isEmpty()) return;
    // The search lists the grid's model; a cancelled search returns no row, and the position is
    // kept.
    const std::optional<int> row =
        dialogs().searchList(dbgPadrao->recordSetModel(), searchTitle(), SearchStyle::Extended);
    if (row) set->moveTo(*row);
}

void TfrmPadraoGrid::sbtConfirmarClick() {
    // Open cell editors of any grid among the focus widget's ancestors write their text first, so
    // values typed but not yet committed are part of the post.
    for (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w); w = w->parentWidget()) {
        if (auto* grid = qobject_cast<DataGrid*>(w)) grid->writeOpenCellEditor();
    }
    // The focused control is left before the post, so its exit handling runs first.
    leaveFocusedControl();
    // A record set that is not editing has nothing to post; the screen may still confirm rows
    // of its own after this (a second grid's), so that is no error.
    RecordSet* set = dtsPadrao.recordSet();
    if (set && isEditing(set->state())) set->post();
}

void TfrmPadraoGrid::sbtCancelarClick() {
    if (RecordSet* set = dtsPadrao.recordSet()) set->cancel();
}

void TfrmPadraoGrid::setNameField(const QString& field) {
    if (nameLink_) nameLink_->setFieldName(field);
}

void TfrmPadraoGrid::detachNameLabel() {
    if (nameLink_) nameLink_->setDataSource(nullptr);
}

void TfrmPadraoGrid::attachNameLabel() {
    if (nameLink_) nameLink_->setDataSource(&dtsPadrao);
}

bool TfrmPadraoGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // A key reaches the focus widget first and then, unused, its parents: take it once, at
    // the first of them, and only for this screen.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    // Example: with the focus in a line edit of this screen, the press is handled when watched is
    // that edit and ignored as it travels to the edit's parents. A key in another window's widget
    // fails the ancestor test.
    if (watched != first || (first != this && !isAncestorOf(first))) return false;
    bool used = false;
    // When runGuarded returns false, the key is consumed, so it does not also reach the widget.
    if (!runGuarded([&] { used = FormKeyDown(*static_cast<QKeyEvent*>(event)); })) return true;
    return used;
}

void TfrmPadraoGrid::closeEvent(QCloseEvent* event) {
    if (dtsPadrao.editing()) {
        // Closing now would throw the typed values away without the user choosing to.
        ShowWarning(QStringLiteral("Confirme ou cancele a alteração antes de fechar a tela."));
        event->ignore();
        return;
    }
    // When runGuarded returns false, the window stays open.
    if (runGuarded([this] { FormClose(); })) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace vnd::fw
