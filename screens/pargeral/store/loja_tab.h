#pragma once
// The "Loja" tab of the sales-parameters screen: the branch filter, the store panel with
// the branch's stores and the page control of their parameters. Entering the tab fills
// an empty branch filter with the host's branch.

#include <memory>

#include "screens/pargeral/frame/par_tab.h"

namespace Ui {
class LojaTab;
}

namespace vnd::screens {

class LojaTab : public ParTab {
public:
    // Builds the tab into `page` (the content of the screen's tshParLoja).
    explicit LojaTab(QWidget* page);
    ~LojaTab() override;

    // Fills an empty branch filter and focuses it when the user may change it; otherwise the
    // focus goes to the store grid.
    void enter() override;
    // While a store is edited, neither the filter, the store list nor another sub-tab can be used.
    void lock(bool editingHere) override;
    // No record set of this tab is maintained yet: the toolbar has none on its pages.
    void declare(TabDeclarations&) override {}

private:
    std::unique_ptr<Ui::LojaTab> ui_;
};

}  // namespace vnd::screens
