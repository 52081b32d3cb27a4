#pragma once
// The "Integração Contas a Receber" tab of the sales-parameters screen.
//
// Pages (object names):
//   pgcIntegracaoREC with
//   tshIntRecGeral "Geral" (integracao_rec_geral_page.ui): the payment types dbgIntegracaoREC
//     (cdsTIPORECE, rows changed here, never added nor deleted), the controls of the current
//     type and its installment fees dbgTaxaAdmParc (cdsTaxaAdmParc);
//   tshIntRecFilial "Filial" (integracao_rec_filial_page.ui): the branch filter pnlFiltroFili
//     (medFiltroFili, btnFiltroFili, edtNmFiltroFili), the receivables fields of the branch
//     record on pnlParavendRec (cdsPARAVEND, the record of the "Filial" tab, saved with it),
//     and on pnlTipoReceFil the branch's payment types dbgTipoRec (cdsTIPORECEFILIAL, added,
//     changed and deleted here), the controls of the current one and its fees
//     dbgTaxaAdmParcFil (cdsTaxaAdmParcFil).
//
// Loading: cdsTIPORECE once, when "Geral" is entered; cdsPARAVEND and cdsTIPORECEFILIAL each
// when it does not hold the filter's branch; the fees follow the current payment type.

#include <QObject>
#include <QString>
#include <memory>

#include "framework/controls/screen_rules.h"
#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/frame/par_tab.h"
#include "screens/pargeral/shared/branch_filter.h"
#include "screens/pargeral/shared/connection_source.h"
#include "screens/pargeral/shared/table_loader.h"

namespace Ui {
class IntegracaoRecTab;
class IntegracaoRecGeralPage;
class IntegracaoRecFilialPage;
}  // namespace Ui

namespace vnd::screens {

class InstallmentFees;
class ReceivablesLookups;

class IntegracaoRecTab : public QObject, public ParTab {
    Q_OBJECT
public:
    // Builds the tab into `page` (the content of the screen's tshIntegracaoREC) and registers
    // its record sets in the screen. `paravend` loads the branch record that the "Filial" tab
    // registered.
    IntegracaoRecTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral,
                     TableLoader& paravend);
    ~IntegracaoRecTab() override;

    void enter() override;
    // While a record set is edited here, the filter, the other sub-tab and the lists that would
    // reload the edited rows are locked.
    void lock(bool editingHere) override;
    void declare(TabDeclarations& declarations) override;

    // The checks of the branch record that lie on this tab, run in the post of cdsPARAVEND:
    // the output series, the operation, the account and the write-off type (step 12 of its
    // rules); the five adjustment types, only while this tab shows "Filial" (step 26).
    void paravendReceivablesCheck();
    void paravendAdjustmentsCheck();

    // --- handlers
    void pgcIntegracaoRECChange();
    void tshIntRecGeralEnter();
    void branchPanelsEnter();
    void cdsTIPORECEAfterScroll();
    void cdsTIPORECEBeforePost();
    void cdsTIPORECEFILIALAfterScroll();
    void cdsTIPORECEFILIALBeforePost();
    void cdsTIPORECEFILIALAfterPost();
    void financialBoxClicked(bool branchRow, bool reconcilerClicked);
    void dckUtFechaCupomClick();
    void dckAprovAutoClick();

    RecordSet& cdsTIPORECE;
    RecordSet& cdsTIPORECEFILIAL;
    RecordSet& cdsTaxaAdmParc;
    RecordSet& cdsTaxaAdmParcFil;
    RecordSet& cdsPARAVEND;

private:
    void installGrids();
    void installControls();
    void installFees(ConnectionSource netParGeral);
    void installFeeGridClicks();
    void leaveDeleteOff();
    bool inFeeGrid() const;
    void installRules();
    static QString bothGenerationsText();
    void bindCurrentRecordSet();
    void closeBranchRows();
    void applyEnabling();
    void feeEditing(RecordSet& fees, bool editing);
    void checkNewBranchRowCode(bool mandatory);
    void pickBranchRowCode();
    void warnBothGenerations(RecordSet& row, const char* closing, const char* reconciler);
    QString requiredBranch() const;
    bool branchCurrent() const;
    bool tabCurrent() const;

    fw::TfrmPadraoGrid& screen_;
    QWidget* page_;
    std::unique_ptr<Ui::IntegracaoRecTab> ui_;
    std::unique_ptr<Ui::IntegracaoRecGeralPage> geral_;
    std::unique_ptr<Ui::IntegracaoRecFilialPage> filial_;
    fw::TMessages messages_;
    ConnectionSource netParGeral_;
    TableLoader tipoRece_;
    TableLoader tipoReceFil_;
    TableLoader& paravend_;
    BranchFilter* filter_ = nullptr;
    InstallmentFees* fees_ = nullptr;  // children of their grids
    InstallmentFees* branchFees_ = nullptr;
    std::unique_ptr<ReceivablesLookups> lookups_;
    std::unique_ptr<fw::ScreenRules> typeRules_;
    std::unique_ptr<fw::ScreenRules> branchRules_;
    QString savedCode_;  // the branch row posted, put current again after the reload
};

}  // namespace vnd::screens
