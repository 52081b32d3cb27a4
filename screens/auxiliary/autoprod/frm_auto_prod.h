#pragma once
// TfrmAutoProd: the routine screen "Alteração Automática" (Vnd08601), the bulk change of product
// sale parameters. Its fields and its operation are not built yet: the screen opens with its title
// and code, and its confirm button stays disabled.

#include "framework/screens/roti_geral.h"

namespace vnd::auxiliary {

class TfrmAutoProd : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmAutoProd(QWidget* parent = nullptr);

    void sbtConfirmaClick() override {}
};

}  // namespace vnd::auxiliary
