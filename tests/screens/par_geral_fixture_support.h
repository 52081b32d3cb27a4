#pragma once
// Fixture of tests through the real main screen: the seeded test server, then the screen
// TfrmParGeral created as the module creates it (FormCreate connects it to the server and
// opens "Gerais" / "Geral (1)"), shown, with a driver. A derived fixture seeds the rows it
// needs and then calls openScreen().

#include <QMdiArea>
#include <memory>
#include <string>

#include "screens/pargeral/frame/frm_par_geral.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::testing {

class ParGeralFixture : public ScreenFixture {
protected:
    ~ParGeralFixture() override;

    // Creates, opens and shows the screen: in a window of its own, or as a child window of an
    // MDI area as the host shows it (a click anywhere in the child that takes no focus gives the
    // focus to the child's frame first).
    enum class Window { OwnWindow, MdiChild };
    void openScreen(Window window = Window::OwnWindow);
    // A record set of the screen by name; the test fails when there is none.
    RecordSet& record(const char* name);
    // One stored value as text ("<null>" for null): the first column of the first row.
    std::string stored(const std::string& sql);

    std::unique_ptr<QMdiArea> mdiArea;
    std::unique_ptr<pargeral::TfrmParGeral> screen;
    std::unique_ptr<ScreenDriver> driver;
};

}  // namespace vnd::testing
