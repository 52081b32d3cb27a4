#pragma once
// TfrmCadAutomImp: the routine screen "Cadastramento Automático" (VND08605), the bulk registration
// of product taxes. Its fields and its operation are not built yet: the screen opens with its title
// and code, and its confirm button stays disabled.

#include "framework/screens/roti_geral.h"

namespace vnd::auxiliary {

class TfrmCadAutomImp : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmCadAutomImp(QWidget* parent = nullptr);

    void sbtConfirmaClick() override {}
};

}  // namespace vnd::auxiliary
