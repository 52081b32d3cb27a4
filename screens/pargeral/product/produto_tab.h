#pragma once
// The "Produto" tab of the sales-parameters screen: the sub-tabs "Parâmetros Gerais Produto",
// "Percentual para Cálculo do Preço do Produto" and "Código Externo do Produto", each with a
// filter panel above its list.

#include <memory>

#include "screens/pargeral/frame/par_tab.h"

namespace Ui {
class ProdutoTab;
}

namespace vnd::screens {

class ProdutoTab : public ParTab {
public:
    // Builds the tab into `page` (the content of the screen's tshParProduto).
    explicit ProdutoTab(QWidget* page);
    ~ProdutoTab() override;

    // None of the product lists is maintained yet: dtsPadrao stays unbound on this tab.
    void enter() override {}
    // While a product list is edited, the filter panels and the other sub-tabs are disabled.
    void lock(bool editingHere) override;
    // No record set of this tab is maintained yet: the toolbar has none on its pages.
    void declare(TabDeclarations&) override {}

private:
    std::unique_ptr<Ui::ProdutoTab> ui_;
};

}  // namespace vnd::screens
