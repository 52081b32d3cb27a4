#pragma once
// TfrmCadAutCons: the routine screen "Alteração Automática do Consumidor" (Vnd08602), the bulk
// change of consumers. Its fields and its operation are not built yet: the screen opens with its
// title and code, and its confirm button stays disabled.

#include "framework/screens/roti_geral.h"

namespace vnd::auxiliary {

class TfrmCadAutCons : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmCadAutCons(QWidget* parent = nullptr);

    void sbtConfirmaClick() override {}
};

}  // namespace vnd::auxiliary
