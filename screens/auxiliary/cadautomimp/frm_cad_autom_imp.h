#pragma once
// TfrmCadAutomImp: the routine screen "Cadastramento Automático" (VND08605), the bulk registration
// of product taxes. Its fields and its operation are not built yet: the screen opens with its title
// and code, holds its own server connection while it is open, and its confirm button stays
// disabled.

#include <memory>

#include "framework/screens/roti_geral.h"
#include "gateway/remote_connection.h"

namespace vnd::auxiliary {

class TfrmCadAutomImp : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmCadAutomImp(QWidget* parent = nullptr);

    // Connects netCadAutomImp; an error propagates and the screen is not shown.
    void FormCreate() override;
    // Disconnects netCadAutomImp.
    void FormClose() override;
    void sbtConfirmaClick() override {}

    // The screen's own connection to "VND08600.rdmParGeral", held while the screen is open (its
    // calls go through the main screen's connection).
    std::unique_ptr<RemoteConnection> netCadAutomImp;
};

}  // namespace vnd::auxiliary
