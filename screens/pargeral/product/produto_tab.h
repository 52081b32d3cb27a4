#pragma once
// The "Produto" tab of the sales-parameters screen:
//   tshParProduto1 "Parâmetros Gerais Produto": the filter pnlFiltroParProduto1 ("Todos",
//     "Nível Inicial" with its level edit, the button of the bulk change), the sale settings of
//     every product in dbgProduto (cdsPRODUTO, rows changed here, never added nor deleted) and
//     the memo of the sale description;
//   tshParProduto2 "Percentual para Cálculo do Preço do Produto" (cdsPERCACRPROD) and
//   tshParProduto3 "Código Externo do Produto" (cdsPRODEXTERNO): per-branch product lists,
//     each below its branch filter.
//
// cdsPRODUTO is loaded with getPRODUTO(filter, mark, levels, branch) when its grid is entered
// closed, and closed when the filter panel is entered or its sub-tab is shown again, so that a
// change of the filter takes effect on the next entry into the grid.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/frame/par_tab.h"
#include "screens/pargeral/shared/connection_source.h"
#include "screens/pargeral/shared/table_loader.h"

namespace Ui {
class ProdutoTab;
}

namespace vnd::fw {
class ScreenRules;
}

namespace vnd::screens {

class ProdutoGrid;
class ProductList;

class ProdutoTab : public QObject, public ParTab {
    Q_OBJECT
public:
    // Builds the tab into `page` (the content of the screen's tshParProduto) and registers its
    // three record sets; `openAutoProd` opens the bulk change of products.
    ProdutoTab(fw::TfrmPadraoGrid& screen, QWidget* page, ConnectionSource netParGeral,
               std::function<void()> openAutoProd);
    ~ProdutoTab() override;

    void enter() override;
    // While a product list is edited, the filter panels and the other sub-tabs are disabled.
    void lock(bool editingHere) override;
    // cdsPRODUTO an edited list; the two product lists maintained lists.
    void declare(TabDeclarations& declarations) override;

    void pgcParProdutoChange();
    // Loads cdsPRODUTO when it is closed, with the filter of the checked radio button.
    void dbgProdutoEnter();
    void cdsPRODUTOBeforePost();

    RecordSet& cdsPRODUTO;
    RecordSet& cdsPERCACRPROD;
    RecordSet& cdsPRODEXTERNO;

private:
    void bindCurrentRecordSet();
    void loadProducts();
    void closeProducts();
    void closeList(RecordSet& list);
    bool tabCurrent() const;

    fw::TfrmPadraoGrid& screen_;
    QWidget* page_;
    std::unique_ptr<Ui::ProdutoTab> ui_;
    fw::TMessages messages_;
    TableLoader produto_;
    std::string filterValue_;  // by reference to getPRODUTO: kept between loads
    std::string allMark_;
    std::unique_ptr<ProdutoGrid> grid_;
    std::unique_ptr<fw::ScreenRules> rules_;
    std::unique_ptr<ProductList> percentages_;
    std::unique_ptr<ProductList> externalCodes_;
};

}  // namespace vnd::screens
