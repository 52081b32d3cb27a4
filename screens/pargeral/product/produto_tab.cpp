#include "screens/pargeral/product/produto_tab.h"

#include "screens/pargeral/frame/sibling_pages.h"
#include "ui_produto_tab.h"

namespace vnd::screens {

ProdutoTab::ProdutoTab(QWidget* page) : ui_(std::make_unique<Ui::ProdutoTab>()) {
    ui_->setupUi(page);
}

ProdutoTab::~ProdutoTab() = default;

void ProdutoTab::lock(bool editingHere) {
    for (QWidget* filter :
         {ui_->pnlFiltroParProduto1, ui_->pnlFiltroParProduto2, ui_->pnlFiltroParProduto3}) {
        filter->setEnabled(!editingHere);
    }
    lockSiblingPages(ui_->pgcParProduto, editingHere);
}

}  // namespace vnd::screens
