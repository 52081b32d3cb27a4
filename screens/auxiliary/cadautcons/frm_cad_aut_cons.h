#pragma once
// TfrmCadAutCons: the routine screen "Alteração Automática do Consumidor" (Vnd08602), the bulk
// change of consumers. Its fields and its operation are not built yet: the screen opens with its
// title and code, holds its own server connection while it is open, and its confirm button stays
// disabled.

#include <memory>

#include "framework/screens/roti_geral.h"
#include "gateway/remote_connection.h"

namespace vnd::auxiliary {

class TfrmCadAutCons : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmCadAutCons(QWidget* parent = nullptr);

    // Connects netCadAutCons; an error propagates and the screen is not shown.
    void FormCreate() override;
    // Disconnects netCadAutCons.
    void FormClose() override;
    void sbtConfirmaClick() override {}

    // The screen's own connection to "vnd08600.rdmParGEral", for its own calls.
    std::unique_ptr<RemoteConnection> netCadAutCons;
};

}  // namespace vnd::auxiliary
