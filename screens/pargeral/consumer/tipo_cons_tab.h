#pragma once
// The "Tipo de Consumidor" tab of the sales-parameters screen: the sub-tabs "Tipo de
// Consumidor", "Tipo de Consumidor por Filial" (with its inner pages) and "Tipo de Consumidor
// por Loja" (with the branch and store filter). Changing the sub-tab runs the tab's entry
// again.

#include <QObject>
#include <memory>

#include "screens/pargeral/frame/par_tab.h"

namespace Ui {
class TipoConsTab;
}

namespace vnd::screens {

class TipoConsTab : public ParTab {
public:
    // Builds the tab into `page` (the content of the screen's tshTipoCons).
    explicit TipoConsTab(QWidget* page);
    ~TipoConsTab() override;

    // On "Tipo de Consumidor por Loja", an empty branch filter is filled and focused when the
    // user may change it, otherwise the store filter is focused.
    void enter() override;
    // While a record set is edited here, the other sub-tabs and the store filter are disabled.
    void lock(bool editingHere) override;
    // No record set of this tab is maintained yet: the toolbar has none on its pages.
    void declare(TabDeclarations&) override {}

private:
    std::unique_ptr<Ui::TipoConsTab> ui_;
    // Context of the connections to the tab's widgets: they end with the tab, before the
    // widgets are torn down.
    QObject connections_;
};

}  // namespace vnd::screens
