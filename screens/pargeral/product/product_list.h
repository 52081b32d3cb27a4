#pragma once
// One per-branch product list of the "Produto" tab ("Percentual para Cálculo do Preço do
// Produto", "Código Externo do Produto"): the branch filter above its grid, the list loaded
// when the grid is entered, new rows of the filter's branch with a product looked up by its
// tree code, and the list's row rules (rules/product/branch_product_rules.h: a product the
// branch does not list yet, the value of the row) run when the product column is left and
// before the post, each failure focusing its column. Each post and each delete is saved at
// once.

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/messages.h"
#include "framework/screens/padrao_grid.h"
#include "gateway/record_set.h"
#include "rules/row_rule.h"
#include "rules/rule_messages.h"
#include "screens/pargeral/frame/toolbar_policy.h"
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
        QString listName;         // cdsPERCACRPROD: the record set as its rules name it
        QWidget* page = nullptr;  // the tab's page, whose sub-tab a failure opens
        fw::DataGrid* grid = nullptr;
        QLineEdit* branchEdit = nullptr;
        QLineEdit* branchName = nullptr;
        fw::TBtnPesquisa* branchSearch = nullptr;
        std::string loadMethod;  // getPERCACRPROD
        std::string saveMethod;  // setPERCACRPROD
        QString productSql;      // the lookup query of the product column
        QString productTitle;    // title of the product column
        QString valueField;      // VRPERCPREPRO, CDPRODUTOEXT
        QString valueTitle;
        bool extendedSearch = false;  // the product button opens Pesquisar_Plus
        rules::RuleList rules;
        const rules::RuleMessages* ruleMessages = nullptr;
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
    // The tree code typed in a new row: looked up, its product's key and name written into the
    // row (an empty one clears them).
    void Vd_Produto();
    // Leaving the product column of a new row: the lookup, then the rule of the product.
    void productColumnExit();
    void beforePost();
    // The product column is typed in and shows its button only while a row is inserted.
    void applyState();
    // No new row while the branch edit has the focus; no delete of a row without a product.
    void narrowToolbar(ToolbarActions& actions) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vnd::screens
