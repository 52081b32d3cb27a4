#pragma once
// Fixture of the "Gerais" and "Banco" tests: a seeded database (valid general parameters,
// a seller, three banks) and the main screen opened on it.

#include <string>

#include "par_geral_fixture_support.h"

namespace vnd::testing {

class GeneralFixture : public ParGeralFixture {
protected:
    GeneralFixture();

    // One stored value of PARAMGERAL as text ("<null>" for null).
    std::string storedParam(const char* column);
    // A click on the box of a check box or radio button: a box stretched by its layout reacts
    // only on its indicator and caption, not in the middle of its width.
    void clickBox(const char* name);
};

}  // namespace vnd::testing
