// The checks of the general parameters: the before-post of cdsPARAMGERAL, which runs the row
// rules of PARAMGERAL (rules/general/param_geral_rules.h) with the screen's own steps between
// them, and the validation routines that the exit handlers of their edits run as well.

#include <QCheckBox>
#include <QLineEdit>

#include "framework/controls/control_page.h"
#include "framework/core/cipher.h"
#include "framework/core/consiste_time.h"
#include "screens/pargeral/general/gerais_tab.h"
#include "screens/pargeral/general/send_interval.h"
#include "ui_gerais_tab.h"

namespace vnd::screens {

void GeraisTab::addScreenSteps() {
    geralRules_->addStepBefore("nfceDirectory", [this] { Vd_VendedorDlv(); });
    geralRules_->addStepBefore("autoTransmissionKind", [this] {
        store("IDBLOQSEMIMP",
              ui_->grbProdSemImp->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    });
    geralRules_->addStepAtEnd([this] { finishEmail(); });
}

void GeraisTab::cdsPARAMGERALBeforePost() { geralRules_->run(); }

void GeraisTab::finishEmail() {
    bool emailConfigured = !text("DSEMAILFROM").isEmpty();
    if (!text("HRENVCUPOMEMAIL").isEmpty()) {
        checkSendInterval();
        emailConfigured = true;
    }
    encipherChangedPassword(emailConfigured);

    if ((!text("DSDIRPROJENVCUP").isEmpty() || emailConfigured) &&
        text("DSDIRINSTALPHP").isEmpty()) {
        messages_.ShowMsg(QStringLiteral("DIRPHPNAO"), fw::DialogType::Warning, 0, fw::mbOK);
    }
}

void GeraisTab::checkSendInterval() {
    const SendInterval interval = readSendInterval(ui_->dbeHRENVCUPOMEMAIL->text());
    if (!interval.exact()) failAt(ui_->dbeHRENVCUPOMEMAIL, QStringLiteral("Intervalo_Inv"));
    // The same range as on leaving the edit, so that a confirm from the toolbar cannot store
    // an interval of no hours.
    if (!interval.inRange() || !fw::HorarioOk(interval.stored())) {
        failAt(ui_->dbeHRENVCUPOMEMAIL, QStringLiteral("HORAINV"));
    }
    store("HRENVCUPOMEMAIL", interval.stored());
}

void GeraisTab::encipherChangedPassword(bool& emailConfigured) {
    const QString password = text("DSSMTPPASS");
    if (password.isEmpty()) return;
    if (passwordAtEdit_ && QString::fromStdString(*passwordAtEdit_) == password) return;
    const QString enciphered = fw::CriptoPlus(password);
    if (enciphered.size() > cdsPARAMGERAL.field("DSSMTPPASS").size()) {
        failAt(ui_->dbeDSSMTPPASS, QStringLiteral("SENHA_LONGA"));
    }
    store("DSSMTPPASS", enciphered);
    emailConfigured = true;
}

void GeraisTab::dbeHRENVCUPOMEMAILExit() {
    if (cdsPARAMGERAL.state() != RecordSetState::Edit || text("HRENVCUPOMEMAIL").isEmpty()) {
        return;
    }
    const SendInterval interval = readSendInterval(ui_->dbeHRENVCUPOMEMAIL->text());
    if (!interval.inRange() || !fw::HorarioOk(interval.stored())) {
        failAt(ui_->dbeHRENVCUPOMEMAIL, QStringLiteral("HORAINV"));
    }
    store("HRENVCUPOMEMAIL", interval.stored());
}

void GeraisTab::VdDirTc() { geralRules_->run("tcDirectory"); }

void GeraisTab::Vd_VendedorDlv() {
    try {
        sellerLookup_->check();
    } catch (...) {
        // The seller lies on "Integração Site - Delivery", which is locked while another
        // sub-tab is being edited: open it so that the focus can reach the code.
        fw::showPageOf(ui_->dbeCdVendedor, ui_->pgcParGeral->parentWidget());
        ui_->dbeCdVendedor->setFocus(Qt::OtherFocusReason);
        throw;
    }
}

void GeraisTab::Vd_DirNFCe() { geralRules_->run("nfceDirectory"); }

}  // namespace vnd::screens
