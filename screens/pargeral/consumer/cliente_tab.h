#pragma once
// The "Cliente" tab of the sales-parameters screen: the filter panel that chooses between the
// clients served by at least one branch and the clients of one branch. An operator restricted
// to the host's branch (ModuFili) sees that branch's clients only.

#include <QObject>
#include <memory>

#include "screens/pargeral/frame/par_tab.h"

namespace Ui {
class ClienteTab;
}

namespace vnd::screens {

class ClienteTab : public ParTab {
public:
    // Builds the tab into `page` (the content of the screen's tshCliente). The branch filter
    // is enabled exactly while "Clientes da filial" is checked.
    explicit ClienteTab(QWidget* page);
    ~ClienteTab() override;

    // With ModuFili, chooses the clients of the host's branch and locks the filter panel.
    void enter() override;
    // While a client is edited, the filter panel is disabled; with ModuFili it stays so.
    void lock(bool editingHere) override;
    // No record set of this tab is maintained yet: the toolbar has none on its pages.
    void declare(TabDeclarations&) override {}

private:
    void showBranchFilter();

    std::unique_ptr<Ui::ClienteTab> ui_;
    // Context of the connections to the tab's widgets: they end with the tab, before the
    // widgets are torn down.
    QObject connections_;
};

}  // namespace vnd::screens
