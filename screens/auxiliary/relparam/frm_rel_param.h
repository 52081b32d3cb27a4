#pragma once
// TfrmRelParam: the report screen "Relatório Parâmetros do Gestão de Vendas" (Vnd08611), which
// prints the parameters of one branch or of all. Its branch choice and report are not built
// yet: the screen opens with its title and code, on the routine screen base until the report
// base screen exists, and its confirm button stays disabled.

#include "framework/screens/roti_geral.h"

namespace vnd::auxiliary {

class TfrmRelParam : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmRelParam(QWidget* parent = nullptr);
    void sbtConfirmaClick() override {}
};

}  // namespace vnd::auxiliary
