#pragma once
// TfrmParGeral: the main screen "Parâmetros de Vendas" (VND08600). It owns the connections to
// the application server that its tabs and the satellite screens use: netParGeral
// ("vnd08600.rdmParGEral") and netCustProd ("Cus.rdmCustProd"), connected by FormCreate with
// the host's server address and disconnected by FormClose, which also releases the screen.

#include <memory>

#include "framework/screens/padrao_grid.h"
#include "gateway/remote_connection.h"
#include "screens/pargeral/general/banco_tab.h"
#include "screens/pargeral/general/gerais_tab.h"
#include "screens/pargeral/general/tab_reloads.h"

namespace vnd::pargeral {

class TfrmParGeral : public fw::TfrmPadraoGrid {
    Q_OBJECT
public:
    explicit TfrmParGeral(QWidget* parent = nullptr);

    // Connects both connections under the wait animation (kind 0); throws what connecting
    // throws, and the screen is then not to be shown.
    void FormCreate() override;
    void FormClose() override;
    void dtsPadraoStateChange() override;
    // Reloads the record sets of the current tab.
    void sbtVerificarClick() override;
    // Opens the parameter report.
    void sbtImprimirClick() override;

    // Binds dtsPadrao to the record set of the tab that became current and loads it.
    void pgcPadraoChange();

    std::unique_ptr<RemoteConnection> netParGeral;
    std::unique_ptr<RemoteConnection> netCustProd;

    QWidget* const tshParGeral;
    QWidget* const tshParBanco;
    std::unique_ptr<screens::GeraisTab> gerais;
    std::unique_ptr<screens::BancoTab> banco;
    screens::TabReloads reloads;
};

}  // namespace vnd::pargeral
