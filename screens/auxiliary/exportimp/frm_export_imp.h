#pragma once
// TfrmExportImp: the routine screen "Exportação de Imposto" (VND08606), the export of product taxes
// to other branches. Its fields and its operation are not built yet: the screen opens with its
// title and code, holds its own server connection while it is open, and its confirm button stays
// disabled.

#include <memory>

#include "framework/screens/roti_geral.h"
#include "gateway/remote_connection.h"

namespace vnd::auxiliary {

class TfrmExportImp : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmExportImp(QWidget* parent = nullptr);

    // Connects netExportImp; an error propagates and the screen is not shown.
    void FormCreate() override;
    // Disconnects netExportImp.
    void FormClose() override;
    void sbtConfirmaClick() override {}

    // The screen's own connection to "VND08600.rdmParGeral", for its own calls.
    std::unique_ptr<RemoteConnection> netExportImp;
};

}  // namespace vnd::auxiliary
