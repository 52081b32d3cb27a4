#pragma once
// The "Caixa" tab of the sales-parameters screen: the branch filter, the register panel with
// the branch's cash registers and the page control of their parameters. Entering the tab fills
// an empty branch filter with the host's branch.

#include <memory>

#include "screens/pargeral/frame/par_tab.h"

namespace Ui {
class CaixaTab;
}

namespace vnd::screens {

class CaixaTab : public ParTab {
public:
    // Builds the tab into `page` (the content of the screen's tshParCaixa).
    explicit CaixaTab(QWidget* page);
    ~CaixaTab() override;

    // Fills an empty branch filter and focuses it when the user may change it; otherwise the
    // focus goes to the register grid.
    void enter() override;
    // While a register is edited, neither the filter nor the register list can be used.
    void lock(bool editingHere) override;
    // No record set of this tab is maintained yet: the toolbar has none on its pages.
    void declare(TabDeclarations&) override {}

private:
    std::unique_ptr<Ui::CaixaTab> ui_;
};

}  // namespace vnd::screens
