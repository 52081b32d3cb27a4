#pragma once
// The "Filial" tab of the sales-parameters screen: the sales parameters of one branch, the
// branch typed in the filter medFilial, in the single-row record set cdsPARAVEND, and the
// branch's site-integration contract in cdsContratoFil.
//
// Pages (object names, for the lookups and rules that find controls in the page):
//   pnlFiltroParFilial (medFilial, btnFilial, edtNmFilial) above pgcParFilial with
//   tshParFilial1 "Frente de Caixa" (pgcFrenteCaixaFil: tshDefPadroes, tshDefPadroes2,
//     tshCtrlCaixa1 .. tshCtrlCaixa7, tshMicroterminal, tshCatraca),
//   tshRegrasPreco "Regras de Preços", tshConsolidacao "Consolidação de Vendas",
//   tshGestaoVendas "Gestão de Vendas" (pgcGestaoVendas: tshGestaoGeral, tshDataProc,
//     tshRestLanc, tshDayPart, tshContFran with pgcParFilial5: tshMatriz, tshFranq),
//   tshIntSiteFil "Integração Site Filial" (pgcIntSiteFil: tshDadosGerais, tshContratoFil),
//   tshCfeSat "CFe SAT/MFe", tshNfceXml "NFC-e / Xml Fisco".
//
// Entering or changing the filter closes both record sets; leaving it checks the branch and
// loads its row. Both record sets are loaded only when they do not hold the filter's branch
// (another tab may load cdsPARAVEND for another branch). The hosting screen builds the tab
// before its FormCreate, which binds the controls.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/frame/par_tab.h"
#include "screens/pargeral/shared/branch_filter.h"
#include "screens/pargeral/shared/connection_source.h"
#include "screens/pargeral/branch/paravend_rules.h"
#include "screens/pargeral/shared/table_loader.h"

namespace Ui {
class FilialTab;
class FrenteCaixaPage;
class GestaoVendasPage;
}  // namespace Ui

namespace vnd::screens {

class FilialLookups;

class FilialTab : public QObject, public ParTab {
    Q_OBJECT
public:
    // Builds the tab into `page` (the screen's tshParFilial) and registers cdsPARAVEND and
    // cdsContratoFil in the screen.
    FilialTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral,
              ConnectionSource netCustProd);
    ~FilialTab() override;

    // Binds dtsPadrao to the record set of the current sub-tab and loads it; an empty filter
    // is first filled with the host's branch, and then only focused while the user may
    // change it.
    void enter() override;
    // While dtsPadrao edits here, the filter is locked, and so are the branch sub-tabs while
    // the contract is edited, or the contract while the branch row is edited.
    void lock(bool editingHere) override;
    // cdsPARAVEND, a single-row record, on every sub-tab but the contract; cdsContratoFil, a
    // contract of at most one row that may be deleted, on "Contrato / Termo de Adesão".
    void declare(TabDeclarations& declarations) override;

    // The loader of cdsPARAVEND, for the tab that edits the branch's receivables fields.
    TableLoader& paravendLoader() { return paravend_; }
    // A check of another tab joins the post of cdsPARAVEND at its point.
    void addPostCheck(ParavendCheckPoint point, std::function<void()> check);

    // --- tab changes and enter handlers
    void pgcParFilialChange();
    // Loads cdsPARAVEND unless it holds the filter's branch, with the list of cost types.
    void tshParFilial1Enter();
    // Loads cdsContratoFil unless it holds the filter's branch.
    void tshContratoFilEnter();

    // --- the branch filter (its code edit is handled by BranchFilter)
    void pnlFiltroParFilialExit();

    // --- record-set handlers
    void cdsPARAVENDBeforePost();
    void cdsPARAVENDAfterPost();
    void cdsPARAVENDAfterScroll();
    void cdsPARAVENDAfterCancel();
    void cdsContratoFilBeforePost();

    // --- controls
    void cbbIDCUSFOPRECOChange();
    void cbbIDGERACAOTCChange();
    void btnStringHotelClick();
    void dbrContratoFilClick();

    RecordSet& cdsPARAVEND;
    RecordSet& cdsContratoFil;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeBranchRows();
    // The padded branch of the filter; raises FILIALDEVINF when the filter is empty.
    QString requiredBranch() const;
    bool contractCurrent() const;
    bool tabCurrent() const;
    void fillCostTypes();
    void clearUnboundControls();
    void putParavendInEdit();
    void installControls();
    void installKeyFilters();

    fw::TfrmPadraoGrid& screen_;
    QWidget* page_;
    std::unique_ptr<Ui::FilialTab> ui_;
    std::unique_ptr<Ui::FrenteCaixaPage> frenteCaixa_;
    std::unique_ptr<Ui::GestaoVendasPage> gestaoVendas_;
    fw::TMessages messages_;
    ConnectionSource netCustProd_;
    TableLoader paravend_;
    TableLoader contrato_;
    BranchFilter* filter_ = nullptr;  // a child of medFilial
    QString taxNumberMask_;  // the design mask of medNRINSJURCLIE, for rows without a client
    std::unique_ptr<FilialLookups> lookups_;
    std::unique_ptr<ParavendRules> rules_;
};

}  // namespace vnd::screens
