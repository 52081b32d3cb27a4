#pragma once
// TfrmRelParam: the report screen "Relatório Parâmetros do Gestão de Vendas" (Vnd08611), report
// code "Vnd086", which prints the sales parameters of one branch. It adds the branch filter
// (medFilial, its search btpFilial and the name edtFilial) to the report base screen and gives
// the branch to the report's query as P_CDFILIAL.
//
// The branch starts as the processing branch; an operator restricted to it cannot change it.
// The second layout of the list does not filter by branch: while it is chosen the branch edit
// is disabled but keeps its branch. Print, preview and save-as need a known branch; layout
// editing accepts an empty one. The report's query receives the branch as P_CDFILIAL and, when
// it asks for P_TCDFILIAL, "T" (every branch) unless the operator is restricted to the branch.

#include <QString>
#include <memory>

#include "framework/core/lookup_query.h"
#include "framework/screens/dados_ger_rel.h"

class QLineEdit;

namespace Ui {
class TfrmRelParam;
}

namespace vnd::fw {
class TBtnPesquisa;
}

namespace vnd::auxiliary {

class TfrmRelParam : public fw::TfrmDadosGerRel {
    Q_OBJECT
public:
    explicit TfrmRelParam(QWidget* parent = nullptr);
    ~TfrmRelParam() override;

    void FormCreate() override;
    void FormActivate() override;
    void cbbReportNamesChange() override;
    void sbtPrintClick() override;
    void sbtPreviewClick() override;
    void sbtSalvarComoClick() override;
    void sbtReportEditClick() override;
    void ReportGetParams(fw::ReportParameters& params) override;

    // The branch check: an empty branch raises Fili_inf when it is mandatory; otherwise the
    // code is padded to 4, looked up (Fili_n_cad when unknown) and shown with its name. A
    // failure focuses the branch edit and aborts.
    void Vd_CdFilial(bool mandatory);

private:
    // The branch filter is offered unless the chosen layout covers every branch or the
    // operator is restricted to the processing branch.
    void enableBranchFilter();
    void btpFilialBeforePesq(bool& proceed);
    void btpFilialAfterPesq(int row);

    std::unique_ptr<Ui::TfrmRelParam> ui_;
    fw::TADOIBQuery qryFilial;

public:
    QLineEdit* const medFilial;
    fw::TBtnPesquisa* const btpFilial;
    QLineEdit* const edtFilial;
};

}  // namespace vnd::auxiliary
