#pragma once
// The "Banco" tab of the sales-parameters screen: the banks in cdsBANCO, listed in a grid,
// with the three site-sale fields of the current bank below it. Banks are only edited here:
// cdsBANCO refuses every insert, so typing in the grid never creates a bank.

#include <QObject>
#include <memory>

#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/frame/par_tab.h"
#include "screens/pargeral/shared/table_loader.h"

namespace Ui {
class BancoTab;
}

namespace vnd::screens {

class BancoTab : public QObject, public ParTab {
    Q_OBJECT
public:
    // Builds the tab into `page` (the content of the screen's tshParBanco) and registers
    // cdsBANCO.
    BancoTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral);
    ~BancoTab() override;

    // The tab became current: binds dtsPadrao to cdsBANCO, the name label to NMBANCO, and
    // runs the enter handler.
    void enter() override;
    // While dtsPadrao edits a bank, the list cannot move to another one.
    void lock(bool editingHere) override;
    // cdsBANCO: a list only changed here, on the tab's one page.
    void declare(TabDeclarations& declarations) override;

    // Loads cdsBANCO when it is inactive.
    void tshParBancoEnter();

    void cdsBANCOBeforeInsert();

    RecordSet& cdsBANCO;

private:
    fw::TfrmPadraoGrid& screen_;
    QWidget* page_;
    std::unique_ptr<Ui::BancoTab> ui_;
    TableLoader banco_;
};

}  // namespace vnd::screens
