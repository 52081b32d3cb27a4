#pragma once
// The "Gerais" tab of the sales-parameters screen: the company-wide parameters in three
// single-row records, cdsPARAMGERAL (sub-tabs "Geral (1)", "Geral (2)", "Integração Site -
// Delivery", "Rotinas Automáticas", "Envio do Cupom Fiscal por E-mail"), cdsGERPARAMGERAL
// ("Geral (3)") and cdsPARAMFISCAL ("Fiscal"). Each is loaded when its sub-tab is first
// entered and saved after each post; the record set of the current sub-tab is bound to the
// screen's dtsPadrao, so that the toolbar acts on it.
//
// The hosting screen builds it before its FormCreate (the controls are bound there).

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "framework/controls/screen_rules.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"
#include "framework/lookup/lookup_field.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/frame/par_tab.h"
#include "screens/pargeral/general/rotinas_automaticas.h"
#include "screens/pargeral/shared/table_loader.h"

namespace Ui {
class GeraisTab;
}

namespace vnd::screens {

class GeraisTab : public QObject, public ParTab {
    Q_OBJECT
public:
    // Builds the sub-tabs into `page` (the screen's tshParGeral) and registers the three record
    // sets in the screen.
    GeraisTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral);
    ~GeraisTab() override;

    void enter() override { pgcParGeralChange(); }
    // While dtsPadrao edits on this tab, the sub-tabs other than the current one are disabled.
    void lock(bool editingHere) override;
    // The three single-row records; each sub-tab binds and fetches again its record set.
    void declare(TabDeclarations& declarations) override;

    // The tab or its sub-tab became current: binds dtsPadrao to the sub-tab's record set (the
    // name label shows no field) and loads it when inactive.
    void pgcParGeralChange();

    // --- enter handlers of the sub-tabs: load when inactive
    void tshGeral1Enter();
    void tshGeral3Enter();
    void tshFiscalEnter();

    // --- handlers
    void cdsPARAMGERALBeforePost();
    void cdsPARAMGERALAfterScroll();
    void cdsPARAMGERALAfterEdit();
    void cdsPARAMGERALAfterCancel();
    void cdsPARAMFISCALBeforePost();
    void cdsPARAMFISCALNewRecord();
    void btnDirArqMagneticoClick();
    void dbeHRENVCUPOMEMAILExit();

    // --- validation routines, run on exit of their edit and before post (the first and the
    // last are row rules, rules/general/param_geral_rules.h)
    void VdDirTc();
    void Vd_VendedorDlv();
    void Vd_DirNFCe();

    RecordSet& cdsPARAMGERAL;
    RecordSet& cdsPARAMFISCAL;
    RecordSet& cdsGERPARAMGERAL;

private:
    QString text(const char* field) const;
    void store(const char* field, const QString& value);
    bool editingParamGeral() const;
    // Makes the sub-tab holding the control current (even while it is locked), focuses the
    // control and aborts with the message of the key.
    [[noreturn]] void failAt(QWidget* control, const QString& key);
    // The screen's steps between the row rules of cdsPARAMGERAL, in the order of the post.
    void addScreenSteps();
    // The e-mail steps after the rules: the send interval, the password, the warning.
    void finishEmail();
    void checkSendInterval();
    void encipherChangedPassword(bool& emailConfigured);
    void installKeyFilters();
    void installTranslations();
    void installSellerLookup();

    fw::TfrmPadraoGrid& screen_;
    std::unique_ptr<Ui::GeraisTab> ui_;
    fw::TMessages messages_;
    TableLoader paramGeral_;
    TableLoader paramFiscal_;
    TableLoader gerParamGeral_;
    fw::TADOIBQuery qryVENDEDOR_;
    fw::LookupField* sellerLookup_ = nullptr;
    std::unique_ptr<RotinasAutomaticas> rotinas_;
    std::optional<std::string> passwordAtEdit_;
    std::unique_ptr<fw::ScreenRules> geralRules_;
    std::unique_ptr<fw::ScreenRules> fiscalRules_;
};

}  // namespace vnd::screens
