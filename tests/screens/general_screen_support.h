#pragma once
// A maintenance screen that hosts the "Gerais" and "Banco" tabs the way the main screen does:
// the tab change binds and loads, the state-change rules lock the sub-tabs and the bank list,
// and the reload button runs the reload of the current tab. Opens on "Gerais" / "Geral (1)".

#include <memory>

#include "framework/screens/padrao_grid.h"
#include "gateway/remote_connection.h"
#include "screens/pargeral/general/banco_tab.h"
#include "screens/pargeral/general/gerais_tab.h"
#include "screens/pargeral/general/tab_reloads.h"

namespace vnd::testing {

class GeneralScreen : public fw::TfrmPadraoGrid {
public:
    GeneralScreen();
    ~GeneralScreen() override;

    void FormCreate() override;
    void dtsPadraoStateChange() override;
    void sbtVerificarClick() override;
    void sbtImprimirClick() override {}
    void pgcPadraoChange();

    RecordSet& record(const char* name) { return *data().recordSet(QString::fromLatin1(name)); }

    QWidget* tshParGeral;
    QWidget* tshParBanco;
    std::unique_ptr<RemoteConnection> netParGeral;
    std::unique_ptr<screens::GeraisTab> gerais;
    std::unique_ptr<screens::BancoTab> banco;
    screens::TabReloads reloads;
};

}  // namespace vnd::testing
