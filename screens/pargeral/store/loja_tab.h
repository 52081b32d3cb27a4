#pragma once
// The "Loja" tab of the sales-parameters screen: the stores of the branch typed in the filter
// medFilialLoja, listed in dbgLoja (cdsLOJA, rows changed here, never added nor deleted), their
// parameters on the sub-tabs, and the order tickets of the store shown (cdsCOMANDAVENDALO,
// added, changed and deleted on the page "Comandas").
//
// Pages (object names):
//   pnlFiltroParLoja (medFilialLoja, btnFilialLoja, edtNmFilialLoja), pnlLoja (dbgLoja) above
//   pgcParLoja with
//   tshParLojaFrente "Frente de Caixa" (pgcParLojaFrente: tshParLojaCon1 .. tshParLojaCon4,
//     each built from its own .ui file),
//   tshParLojaComanda "Parametrização de Comanda" (pgcParLojaComanda: tshInfComanda,
//     tshComandaVendalo),
//   tshParLoja3 "Gestão Vendas", tshParLoja5 "TEF".
//
// Loading: cdsLOJA with getLOJA(branch), scoped by CDFILIAL; the tickets follow the store
// shown (getComandaVendalo(branch, store)), and close with it. Entering the filter closes
// both.

#include <QObject>
#include <QString>
#include <memory>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/frame/par_tab.h"
#include "screens/pargeral/shared/branch_filter.h"
#include "screens/pargeral/shared/connection_source.h"
#include "screens/pargeral/shared/table_loader.h"

namespace Ui {
class LojaTab;
class LojaFrenteCaixa1Page;
class LojaFrenteCaixa2Page;
class LojaFrenteCaixa3Page;
class LojaFrenteCaixa4Page;
}  // namespace Ui

namespace vnd::screens {

class LojaEnabling;
class LojaLookups;
class LojaRules;
class ComandaVendaloRules;

class LojaTab : public QObject, public ParTab {
    Q_OBJECT
public:
    // Builds the tab into `page` (the content of the screen's tshParLoja) and registers
    // cdsLOJA and cdsCOMANDAVENDALO in the screen.
    LojaTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral);
    ~LojaTab() override;

    // Binds dtsPadrao to the record set of the current sub-page and loads the stores; an
    // empty filter is first filled with the host's branch, and then only focused while the
    // user may change it.
    void enter() override;
    // While a store or a ticket is edited, neither the filter, the store list nor another
    // sub-tab can be used.
    void lock(bool editingHere) override;
    // cdsLOJA, an edited list, on every page but "Comandas"; cdsCOMANDAVENDALO, a maintained
    // list, on "Comandas".
    void declare(TabDeclarations& declarations) override;

    // --- page changes and enter handlers
    void pgcParLojaChange();
    // Loads the stores of the filter's branch unless they are shown.
    void tshParLoja1Enter();
    // Loads the tickets of the store shown when they are closed.
    void tshComandaVendaloEnter();

    // --- record-set handlers
    void cdsLOJAAfterScroll();
    void cdsLOJAAfterPost();

    RecordSet& cdsLOJA;
    RecordSet& cdsCOMANDAVENDALO;

private:
    void bindCurrentRecordSet();
    void closeStoreRows();
    QString requiredBranch() const;
    bool ticketsCurrent() const;
    bool tabCurrent() const;
    void installControls();
    void installKeyFilters();
    void installGrids();

    fw::TfrmPadraoGrid& screen_;
    QWidget* page_;
    std::unique_ptr<Ui::LojaTab> ui_;
    std::unique_ptr<Ui::LojaFrenteCaixa1Page> frente1_;
    std::unique_ptr<Ui::LojaFrenteCaixa2Page> frente2_;
    std::unique_ptr<Ui::LojaFrenteCaixa3Page> frente3_;
    std::unique_ptr<Ui::LojaFrenteCaixa4Page> frente4_;
    fw::TMessages messages_;
    TableLoader loja_;
    TableLoader comandas_;
    BranchFilter* filter_ = nullptr;  // a child of medFilialLoja
    QWidget* leftStorePage_ = nullptr;  // the page of pgcParLoja shown until its change
    std::unique_ptr<LojaLookups> lookups_;
    std::unique_ptr<LojaEnabling> enabling_;
    std::unique_ptr<LojaRules> rules_;
    std::unique_ptr<ComandaVendaloRules> ticketRules_;
};

}  // namespace vnd::screens
