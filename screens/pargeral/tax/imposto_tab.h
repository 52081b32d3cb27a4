#pragma once
// The "Imposto do Produto" tab of the sales-parameters screen: the sub-tabs "Impostos",
// "Imposto do Produto" and "Regra Fiscal - Ref. Tributária".

#include <memory>

#include "screens/pargeral/frame/par_tab.h"

namespace Ui {
class ImpostoTab;
}

namespace vnd::screens {

class ImpostoTab : public ParTab {
public:
    // Builds the tab into `page` (the content of the screen's tshParImposto).
    explicit ImpostoTab(QWidget* page);
    ~ImpostoTab() override;

    // The tab always opens on "Impostos".
    void enter() override;
    // While a record set is edited here, the other sub-tabs are disabled.
    void lock(bool editingHere) override;
    // No record set of this tab is maintained yet: the toolbar has none on its pages.
    void declare(TabDeclarations&) override {}

private:
    std::unique_ptr<Ui::ImpostoTab> ui_;
};

}  // namespace vnd::screens
