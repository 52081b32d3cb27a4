/*
 * Builds the routine screen's widgets from the designer form and wires the confirm and close
 * buttons. It runs FormClose and FormActivate through runGuarded, so a handler that fails is
 * caught at the event boundary.
 */
#include "framework/screens/roti_geral.h"

#include "framework/controls/bind_controls.h"
#include "framework/controls/enter_moves_on.h"
#include "framework/controls/event_boundary.h"
#include "framework/controls/focus_handlers.h"
#include "ui_roti_geral.h"

namespace vnd::fw {
namespace {

Ui::TfrmRotiGeral* buildUi(QDialog* screen) {
    auto* ui = new Ui::TfrmRotiGeral;
    ui->setupUi(screen);
    return ui;
}

}  // namespace

TfrmRotiGeral::TfrmRotiGeral(QWidget* parent)
    : QDialog(parent),
      ui_(buildUi(this)),
      panMenu(ui_->panMenu),
      sbtConfirma(ui_->sbtConfirma),
      sbtFechar(ui_->sbtFechar),
      lblCodTela(ui_->lblCodTela),
      grbDadosRel(ui_->grbDadosRel) {
    // The focused control is left first, and only then does the derived screen's handler run.
    connect(sbtConfirma, &QToolButton::clicked, this, guarded([this] {
                leaveFocusedControl();
                sbtConfirmaClick();
            }));
    connect(sbtFechar, &QToolButton::clicked, this, &QDialog::reject);
    enterMovesOn(this);
}

TfrmRotiGeral::~TfrmRotiGeral() { dropFocusHandlers(this); }

void TfrmRotiGeral::FormCreate() { bindControls(this, data_, &msgPadrao); }

void TfrmRotiGeral::done(int result) {
    // The dialog closes only when runGuarded returns true for FormClose; otherwise it stays open.
    if (runGuarded([this] { FormClose(); })) QDialog::done(result);
}

void TfrmRotiGeral::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // activated_ makes FormActivate run on the first show only, not each time the dialog is shown
    // again.
    if (activated_) return;
    activated_ = true;
    runGuarded([this] { FormActivate(); });
}

}  // namespace vnd::fw
