#pragma once
// The "Integração Contas a Receber" tab of the sales-parameters screen: the sub-tabs "Geral"
// (the payment types) and "Filial" (their settings per branch).

#include <memory>

#include "screens/pargeral/frame/par_tab.h"

namespace Ui {
class IntegracaoRecTab;
}

namespace vnd::screens {

class IntegracaoRecTab : public ParTab {
public:
    // Builds the tab into `page` (the content of the screen's tshIntegracaoREC), on "Geral".
    explicit IntegracaoRecTab(QWidget* page);
    ~IntegracaoRecTab() override;

    // None of the payment-type lists is maintained yet: dtsPadrao stays unbound on this tab.
    void enter() override {}
    // While a record set is edited here, the other sub-tab is disabled.
    void lock(bool editingHere) override;
    // No record set of this tab is maintained yet: the toolbar has none on its pages.
    void declare(TabDeclarations&) override {}

private:
    std::unique_ptr<Ui::IntegracaoRecTab> ui_;
};

}  // namespace vnd::screens
