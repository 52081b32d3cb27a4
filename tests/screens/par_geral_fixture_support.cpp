/*
 * A fixture that creates the real TfrmParGeral, runs its FormCreate and, on request, shows it
 * maximised in a 1366×768 MDI area before building a driver over it. Helpers read the screen's
 * record sets by name and single values from the seeded server. Teardown cancels any pending edit,
 * then destroys the driver before the screen it refers to.
 */
#include "par_geral_fixture_support.h"

#include <QMdiSubWindow>
#include <stdexcept>

namespace vnd::testing {

ParGeralFixture::~ParGeralFixture() {
    // A record left in edit is cancelled first, so it is not posted when the screen is destroyed.
    if (screen && screen->dtsPadrao.editing()) screen->dtsPadrao.recordSet()->cancel();
    // The driver goes before the screen because it holds a reference to it.
    driver.reset();
    screen.reset();
}

void ParGeralFixture::openScreen(Window window) {
    screen = std::make_unique<pargeral::TfrmParGeral>();
    screen->FormCreate();
    if (window == Window::MdiChild) {
        mdiArea = std::make_unique<QMdiArea>();
        mdiArea->resize(1366, 768);
        QMdiSubWindow* frame = mdiArea->addSubWindow(screen.get());
        frame->showMaximized();
    }
    // Built last, after the screen is created and, for an MDI child, already shown.
    driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
}

RecordSet& ParGeralFixture::record(const char* name) {
    RecordSet* set = screen->data().recordSet(QString::fromLatin1(name));
    // A wrong name fails the test with the name in the message instead of dereferencing null.
    if (!set) throw std::logic_error(std::string("conjunto de dados inexistente: ") + name);
    return *set;
}

std::string ParGeralFixture::stored(const std::string& sql) {
    const auto rows = server.rows(sql);
    // An empty result or a row without columns throws, naming the query.
    if (rows.empty() || rows[0].empty()) throw std::logic_error("nenhuma linha: " + sql);
    return rows[0][0];
}

}  // namespace vnd::testing
