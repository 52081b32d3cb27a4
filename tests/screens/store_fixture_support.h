#pragma once
// Fixture of the "Loja" tests: branches 0001 MATRIZ (the host's) and 0002 FILIAL CENTRO; two
// stores of 0001 (01 with the cover charge, the minimum consumption and the service charge
// by product; 02 with nothing checked) and one of 0002; stock products by tree code, a
// product kept out of stock, a waiter, occurrence groups, stock rooms and locations and price
// tables of each branch, operation types of both directions, tables of store 01 and of 02, an
// operator and the logged-in one, and tickets of store 01.

#include <QString>
#include <string>

#include "par_geral_fixture_support.h"

namespace vnd::testing {

class StoreFixture : public ParGeralFixture {
protected:
    StoreFixture();

    // Goes to "Loja" / "Frente de Caixa", types the branch into the filter and leaves it,
    // which loads the branch's stores, and shows the store of the given code.
    void openStore(const QString& branch, const QString& store);
    RecordSet& loja() { return record("cdsLOJA"); }
    RecordSet& comandas() { return record("cdsCOMANDAVENDALO"); }
    std::string lojaText(const char* field);
    void goToPageOf(const char* control);
    void edit() { driver->click(QStringLiteral("sbtAlterar")); }
    void confirm() { driver->click(QStringLiteral("sbtConfirmar")); }
    void cancel() { driver->click(QStringLiteral("sbtCancelar")); }
};

}  // namespace vnd::testing
