#pragma once
// Fixture of the "Gerais" and "Banco" tests: a seeded database (valid general parameters,
// a seller, three banks), the hosting screen created and shown, and a driver.

#include <memory>

#include "general_screen_support.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::testing {

class GeneralFixture : public ScreenFixture {
protected:
    GeneralFixture();
    ~GeneralFixture() override;

    // One stored value of PARAMGERAL as text ("<null>" for null).
    std::string storedParam(const char* column);
    // A click on the box of a check box or radio button: a box stretched by its layout reacts
    // only on its indicator and caption, not in the middle of its width.
    void clickBox(const char* name);

    std::unique_ptr<GeneralScreen> screen;
    std::unique_ptr<ScreenDriver> driver;
};

}  // namespace vnd::testing
