#pragma once
// Fixture of the "Integração Contas a Receber" tests: the branches of the "Filial" tests (0001
// MATRIZ and 0002 FILIAL CENTRO, of one company with their own registrations) with accounts
// 001 and 002, write-off types 01 and 02, receivable type 000001, adjustment types 0001 (A),
// 0002 and 0005 (D), forms of payment 01 and 03, operations 05 (output) and 06 (entry), a
// series of each branch's registrations; payment types 001 DINHEIRO (at the closing, account
// 001), 003 CARTAO CREDITO (by the reconciler, fees for 1 to 3 installments), 004 CARTAO
// DEBITO (nothing set); branch rows 003 (fees for 1 and 2) and 005 of 0001, 004 of 0002.

#include <QString>
#include <string>

#include "branch_fixture_support.h"

namespace vnd::testing {

class ReceivablesFixture : public BranchFixture {
protected:
    ReceivablesFixture();

    // "Integração Contas a Receber" / "Geral" with the payment type of the code current.
    void openGeneral(const char* paymentType);
    // "Integração Contas a Receber" / "Filial" with the branch typed into the filter and left.
    void openBranchPanels(const QString& branch);
    // Puts the current branch row on the payment type of the code.
    void showBranchRow(const char* paymentType);

    // Types `text` into the fee cell of the current row of the grid, as a user types there.
    void typeFee(const char* grid, const QString& text);

    RecordSet& paymentTypes() { return record("cdsTIPORECE"); }
    RecordSet& branchRows() { return record("cdsTIPORECEFILIAL"); }
    RecordSet& fees() { return record("cdsTaxaAdmParc"); }
    RecordSet& branchFees() { return record("cdsTaxaAdmParcFil"); }
    static std::string text(RecordSet& set, const char* field) {
        return set.field(field).asString();
    }

    void include() { driver->click(QStringLiteral("sbtIncluir")); }
    void edit() { driver->click(QStringLiteral("sbtAlterar")); }
    void confirm() { driver->click(QStringLiteral("sbtConfirmar")); }
    void cancel() { driver->click(QStringLiteral("sbtCancelar")); }
};

}  // namespace vnd::testing
