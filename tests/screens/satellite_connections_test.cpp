// The satellite screens that own a server connection connect it when they are created, with
// the host's server address of now, and disconnect it when they close; a server that does not
// answer keeps the screen from opening, and the next call opens it.

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "module/vnd08600.h"
#include "screens/auxiliary/atuacaixa/frm_atua_caixa.h"
#include "screens/auxiliary/cadautcons/frm_cad_aut_cons.h"
#include "screens/auxiliary/cadautomimp/frm_cad_autom_imp.h"
#include "screens/auxiliary/exportimp/frm_export_imp.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd {
namespace {

using auxiliary::TfrmAtuaCaixa;
using auxiliary::TfrmCadAutCons;
using auxiliary::TfrmCadAutomImp;
using auxiliary::TfrmExportImp;
using testing::ScreenDriver;
using testing::TestServer;

// One row per satellite screen: how to build it unopened, how to read back its own connection, the
// server name that connection must report, and the entry function that opens the screen.
struct Satellite {
    const char* name;
    std::function<std::unique_ptr<fw::TfrmRotiGeral>()> make;
    // The screen's own connection.
    std::function<const RemoteConnection*(QWidget&)> connection;
    // Compared exactly with RemoteConnection::serverName(), letter case included.
    const char* serverName;
    // The screen's entry function; the tests expect VND_OK when it opens and VND_ERRO when the
    // server does not answer.
    std::function<int()> open;
};

// Turns a pointer to a screen's connection member into an accessor over any QWidget. It returns
// null when the widget is not that screen type, so an onNextModal handler can pass over other
// modals.
template <class Screen>
std::function<const RemoteConnection*(QWidget&)> own(
    std::unique_ptr<RemoteConnection> Screen::*net) {
    return [net](QWidget& window) -> const RemoteConnection* {
        auto* screen = qobject_cast<Screen*>(&window);
        return screen ? (screen->*net).get() : nullptr;
    };
}

// Both tests walk this table in order and use the name in SCOPED_TRACE, so a failure names the
// screen.
const Satellite satellites[] = {
    {"TfrmCadAutCons", [] { return std::make_unique<TfrmCadAutCons>(); },
     own(&TfrmCadAutCons::netCadAutCons), "vnd08600.rdmParGEral", CriaCadAutoCons},
    {"TfrmCadAutomImp", [] { return std::make_unique<TfrmCadAutomImp>(); },
     own(&TfrmCadAutomImp::netCadAutomImp), "VND08600.rdmParGeral", CriaCadAutImp},
    {"TfrmExportImp", [] { return std::make_unique<TfrmExportImp>(); },
     own(&TfrmExportImp::netExportImp), "VND08600.rdmParGeral", CriaExportImp},
    {"TfrmAtuaCaixa", [] { return std::make_unique<TfrmAtuaCaixa>(); },
     own(&TfrmAtuaCaixa::netAtuaCaixa), "VND08600.rdmParGeral", criaAtuaCaixa},
};

class SatelliteConnectionsTest : public testing::ScreenFixture {
protected:
    // Points the host at another test server, keeping every other default host value. The open
    // functions read the host values when they connect, so this must run before the next open.
    void useServer(const TestServer& other) {
        fw::HostValues values = defaultHostValues();
        values.serverPort = other.port();
        values.serverToken = QString::fromStdString(other.token());
        fw::setHostValues(values);
    }
};

TEST_F(SatelliteConnectionsTest, CreationConnectsToTheHostServerAndClosingDisconnects) {
    for (const Satellite& satellite : satellites) {
        SCOPED_TRACE(satellite.name);
        std::unique_ptr<fw::TfrmRotiGeral> screen = satellite.make();
        // Before FormCreate the screen holds no connection; creation is what makes it.
        EXPECT_EQ(satellite.connection(*screen), nullptr);
        screen->FormCreate();
        const RemoteConnection* net = satellite.connection(*screen);
        ASSERT_NE(net, nullptr);
        EXPECT_TRUE(net->connected());
        EXPECT_EQ(net->serverName(), satellite.serverName);
        EXPECT_EQ(net->port(), server.port());
        // The screen object still lives until this iteration ends, so `net` can still be read
        // after closing.
        screen->reject();
        EXPECT_FALSE(net->connected());
    }
    EXPECT_TRUE(dialogs->waitHidden());
}

TEST_F(SatelliteConnectionsTest, WithoutAServerNothingOpensAndTheNextCallConnectsAnew) {
    // With the server stopped, every connection attempt made by an open function fails.
    server.stop();
    for (const Satellite& satellite : satellites) {
        SCOPED_TRACE(satellite.name);
        // A failed open must also leave a last-error text for the caller.
        EXPECT_EQ(satellite.open(), VND_ERRO);
        EXPECT_STRNE(VndUltimoErro(), "");
        EXPECT_TRUE(dialogs->waitHidden());
    }
    // A failed open must not leave any window of its own on screen.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }

    // A fresh server listens on a different port, so the checks below show that each open connects
    // anew with the current host values.
    TestServer other;
    useServer(other);
    for (const Satellite& satellite : satellites) {
        SCOPED_TRACE(satellite.name);
        bool connected = false;
        int port = 0;
        // The handler runs while the screen is shown modally inside open(), which is the only
        // moment its connection can be read.
        ScreenDriver::onNextModal([&](QWidget& window) {
            if (const RemoteConnection* net = satellite.connection(window)) {
                connected = net->connected();
                port = net->port();
            }
        });
        ASSERT_EQ(satellite.open(), VND_OK) << VndUltimoErro();
        EXPECT_TRUE(connected);
        EXPECT_EQ(port, other.port());
    }
}

}  // namespace
}  // namespace vnd
