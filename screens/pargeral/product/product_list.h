#pragma once
// One per-branch product list of the "Produto" tab ("Percentual para Cálculo do Preço do
// Produto", "Código Externo do Produto"): the branch filter above its grid, the list loaded
// when the grid is entered, new rows of the filter's branch with a product it does not list
// yet, and the value of each row (a percentage, an external code) required before the post.
// Each post and each delete is saved at once.

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "screens/pargeral/shared/connection_source.h"

class QLineEdit;

namespace vnd::fw {
class DataGrid;
class TBtnPesquisa;
}  // namespace vnd::fw

namespace vnd::screens {

class BranchFilter;

class ProductList {
public:
    struct Settings {
        RecordSet* list = nullptr;
        fw::DataGrid* grid = nullptr;
        QLineEdit* branchEdit = nullptr;
        QLineEdit* branchName = nullptr;
        fw::TBtnPesquisa* branchSearch = nullptr;
        std::string loadMethod;       // getPERCACRPROD
        std::string saveMethod;       // setPERCACRPROD
        std::string listedMethod;     // getValPERCACRPROD: the rows of a branch with a product
        QString productSql;           // the lookup query of the product column
        QString productTitle;         // title of the product column
        QString valueField;           // VRPERCPREPRO, CDPRODUTOEXT
        QString valueTitle;
        bool extendedSearch = false;  // the product button opens Pesquisar_Plus
        std::function<void()> closeRows;  // the branch filter was entered or typed in
    };

    ProductList(fw::TfrmPadraoGrid& screen, const fw::TMessages& messages,
                ConnectionSource netParGeral, Settings settings);
    ~ProductList();

    // Fills an empty filter (TrataFili) and focuses the filter when the user may change it,
    // else the grid (which loads the list).
    void enter();
    // Entering the grid: loads the list of the filter's branch when it is closed.
    void gridEnter();
    void reload();
    // The product of a new row: looked up, not yet listed for the branch, written into the row.
    void Vd_Produto(bool mandatory);
    void beforePost();
    // The product column is typed in and shows its button only while a row is inserted.
    void applyState();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
