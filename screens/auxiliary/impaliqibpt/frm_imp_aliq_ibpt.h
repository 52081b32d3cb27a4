#pragma once
// TfrmImpAliqIBPT: the routine screen "Importação Alíquotas IBPT" (VND08613), which imports the
// IBPT tax-rate table into one branch. It shows that branch, read-only, in edtFilial as
// "code - name". Reading and sending the rate file are not built yet: its confirm button stays
// disabled.

#include <QString>
#include <memory>

#include "framework/screens/roti_geral.h"

class QLineEdit;

namespace Ui {
class TfrmImpAliqIBPT;
}

namespace vnd::auxiliary {

class TfrmImpAliqIBPT : public fw::TfrmRotiGeral {
    Q_OBJECT
public:
    explicit TfrmImpAliqIBPT(QWidget* parent = nullptr);
    ~TfrmImpAliqIBPT() override;

    // The branch into which the rates are imported.
    void setBranch(const QString& code, const QString& name);
    const QString& branchCode() const { return branchCode_; }

    void sbtConfirmaClick() override {}

private:
    std::unique_ptr<Ui::TfrmImpAliqIBPT> ui_;
    QString branchCode_;

public:
    QLineEdit* const edtFilial;
};

}  // namespace vnd::auxiliary
