#pragma once
// Fixture of the "Filial" tests: a company of two branches, 0001 MATRIZ (the host's branch)
// and 0002 FILIAL CENTRO, each with its sales parameters, cash registers, a client of each
// person type with valid tax numbers (the cost types are the five every database starts
// with). The test opens the screen itself (openScreen), so that it may change the host values
// first.

#include <QString>
#include <string>

#include "par_geral_fixture_support.h"

namespace vnd::testing {

class BranchFixture : public ParGeralFixture {
protected:
    BranchFixture();

    // Goes to "Filial" / "Frente de Caixa", types the branch into the filter and leaves it,
    // which loads the branch's row.
    void openBranch(const QString& code);
    RecordSet& paravend() { return record("cdsPARAVEND"); }
    // A field of the loaded branch row as text.
    std::string paravendText(const char* field);
};

}  // namespace vnd::testing
