#pragma once
// TfrmAtuaCaixa: the routine screen "Atualização Automática Caixa" (VND08609), the bulk update of
// cash registers. Its fields and its operation are not built yet: the screen opens with its title
// and code, and its confirm button stays disabled.

#include "framework/screens/roti_geral.h"

namespace vnd::auxiliary {

class TfrmAtuaCaixa : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmAtuaCaixa(QWidget* parent = nullptr);

    void sbtConfirmaClick() override {}
};

}  // namespace vnd::auxiliary
