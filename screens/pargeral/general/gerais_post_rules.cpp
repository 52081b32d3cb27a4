// The checks of the general parameters: the before-post rules of cdsPARAMGERAL, in their
// order, and the validation routines that the exit handlers of their edits run as well.

#include <QCheckBox>
#include <QLineEdit>

#include "framework/core/cipher.h"
#include "framework/core/consiste_time.h"
#include "screens/pargeral/general/directory_text.h"
#include "screens/pargeral/general/email_address.h"
#include "screens/pargeral/general/gerais_tab.h"
#include "screens/pargeral/general/send_interval.h"
#include "ui_gerais_tab.h"

namespace vnd::screens {

void GeraisTab::cdsPARAMGERALBeforePost() {
    VdDirTc();
    Vd_VendedorDlv();
    Vd_DirNFCe();
    Vd_TransAutoNfce();

    store("IDBLOQSEMIMP",
          ui_->grbProdSemImp->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    if (text("IDUTILTRANSAUTO") == QLatin1String("S") && text("IDHRTRANSAUTO").isEmpty()) {
        store("IDHRTRANSAUTO", QStringLiteral("H"));
    }

    const RecordField minutes = cdsPARAMGERAL.field("NRMINVENDALOEXT");
    if (minutes.isNull()) minutes.setInteger(10);
    if (minutes.asInteger() > 30) failAt(ui_->dbeNRMINVENDALOEXP, QStringLiteral("TEMPOMAX_EXP"));
    if (minutes.asInteger() < 3) failAt(ui_->dbeNRMINVENDALOEXP, QStringLiteral("TEMPOMIN_EXP"));

    bool emailConfigured = false;
    if (const QString from = text("DSEMAILFROM"); !from.isEmpty()) {
        if (!ValidaEMail(from)) failAt(ui_->dbeDSEMAILFROM, QStringLiteral("EMAILINV"));
        // The address is checked without its surrounding blanks; it is stored so too.
        store("DSEMAILFROM", from.trimmed());
        emailConfigured = true;
    }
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

void GeraisTab::VdDirTc() {
    const QString directory = text("DSDIRDESTARQTC");
    if (!directory.isEmpty() && !startsWithDrive(directory)) {
        failAt(ui_->dbeDirTC, QStringLiteral("DIR_TC_INV"));
    }
}

void GeraisTab::Vd_VendedorDlv() {
    try {
        sellerLookup_->check();
    } catch (...) {
        // The seller lies on "Integração Site - Delivery", which is locked while another
        // sub-tab is being edited: open it so that the focus can reach the code.
        showPageOf(ui_->dbeCdVendedor);
        ui_->dbeCdVendedor->setFocus(Qt::OtherFocusReason);
        throw;
    }
}

void GeraisTab::Vd_DirNFCe() {
    const QString directory = text("DSDIRARQXMLNFCE");
    if (directory.isEmpty()) return;
    if (!startsWithDrive(directory))
        failAt(ui_->dbeDSDIRARQXMLNFCE, QStringLiteral("DIR_NFCE_INV"));
    store("DSDIRARQXMLNFCE", withTrailingSeparator(directory));
}

void GeraisTab::Vd_TransAutoNfce() {
    if (!editingParamGeral() || !ui_->dbcUtilTransAutoNfce->isChecked()) return;
    if (text("IDHRTRANSAUTO") == QLatin1String("F") && text("HRTRANSAUTO").isEmpty()) {
        failAt(ui_->dbeHrTranAuto, QStringLiteral("HRTRANSAUT_INF"));
    }
    if (ui_->dbeDirDestArqPHP->text().isEmpty()) {
        failAt(ui_->dbeDirDestArqPHP, QStringLiteral("DIRARQPHP_INF"));
    }
}

}  // namespace vnd::screens
