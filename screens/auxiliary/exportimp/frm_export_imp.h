#pragma once
// TfrmExportImp: the routine screen "Exportação de Imposto" (VND08606), the export of product taxes
// to other branches. Its fields and its operation are not built yet: the screen opens with its
// title and code, and its confirm button stays disabled.

#include "framework/screens/roti_geral.h"

namespace vnd::auxiliary {

class TfrmExportImp : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmExportImp(QWidget* parent = nullptr);

    void sbtConfirmaClick() override {}
};

}  // namespace vnd::auxiliary
