#pragma once
// TfrmAtuaCaixa: the routine screen "Atualização Automática Caixa" (VND08609), the bulk update of
// cash registers. Its fields and its operation are not built yet: the screen opens with its title
// and code, holds its own server connection while it is open, and its confirm button stays
// disabled.

#include <memory>

#include "framework/screens/roti_geral.h"
#include "gateway/remote_connection.h"

namespace vnd::auxiliary {

class TfrmAtuaCaixa : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmAtuaCaixa(QWidget* parent = nullptr);

    // Connects netAtuaCaixa; an error propagates and the screen is not shown.
    void FormCreate() override;
    // Disconnects netAtuaCaixa.
    void FormClose() override;
    void sbtConfirmaClick() override {}

    // The screen's own connection to "VND08600.rdmParGeral", held while the screen is open (its
    // update goes through the main screen's connection).
    std::unique_ptr<RemoteConnection> netAtuaCaixa;
};

}  // namespace vnd::auxiliary
