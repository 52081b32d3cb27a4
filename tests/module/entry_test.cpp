// The module's entry points against the real server: one main screen at a time, connected
// anew at each creation; satellite screens opened modally with their titles and codes; errors
// returned to the host instead of thrown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>

#include "module/vnd08600.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd {
namespace {

using testing::ScreenDriver;
using testing::TestServer;

// The open screens with this object name.
QList<QWidget*> screensNamed(const QString& name) {
    // allWidgets still holds screens that are closed but not yet deleted; only visible ones count
    // as open.
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) found << widget;
    }
    return found;
}

// Null when none or more than one is open, so a second main screen fails the tests that use it.
QWidget* mainScreen() {
    const QList<QWidget*> screens = screensNamed("frmParGeral");
    return screens.size() == 1 ? screens.front() : nullptr;
}

// Runs now the deletions that deleteLater left pending, so a closed screen's QPointer reads null
// without an event loop (as the tests check).
void releaseClosedScreens() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ModuleEntryTest : public testing::ScreenFixture {
protected:
    ModuleEntryTest() {
        server.seed("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ');");
    }
    // Closes any main screen left open so that the next test starts without one.
    ~ModuleEntryTest() override {
        for (QWidget* screen : screensNamed("frmParGeral")) screen->close();
        releaseClosedScreens();
    }

    // Points the host values at another server.
    void useServer(const TestServer& other) {
        // Starts from the default values; only the port and token change.
        fw::HostValues values = defaultHostValues();
        values.serverPort = other.port();
        values.serverToken = QString::fromStdString(other.token());
        fw::setHostValues(values);
    }
};

TEST_F(ModuleEntryTest, IniProcTwiceShowsOneScreenAndRestoresItsWindowState) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    QPointer<QWidget> first = mainScreen();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), "Parâmetros de Vendas");
    // Minimised so that the second call must restore it.
    first->showMinimized();
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    EXPECT_EQ(screensNamed("frmParGeral").size(), 1);
    EXPECT_EQ(mainScreen(), first.data());
    EXPECT_FALSE(first->isMinimized());
    // A successful call leaves no error text behind.
    EXPECT_STREQ(VndUltimoErro(), "");
}

TEST_F(ModuleEntryTest, AfterCloseIniProcCreatesANewScreenConnectedAnew) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    QPointer<QWidget> first = mainScreen();
    ASSERT_TRUE(first);
    first->close();
    releaseClosedScreens();
    EXPECT_TRUE(first.isNull());

    // The first server is gone: only a screen that connects again, from the host values of
    // now, can open.
    server.stop();
    TestServer other;
    useServer(other);
    // Succeeds only if the new screen reads the host values when it is created.
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    EXPECT_NE(mainScreen(), nullptr);
}

TEST_F(ModuleEntryTest, AnErrorWhileCreatingIsReturnedAndTheNextCallCreatesTheScreen) {
    server.stop();
    // The failure is returned as a code, with its text in VndUltimoErro, rather than thrown.
    EXPECT_EQ(IniProc(), VND_ERRO);
    EXPECT_STRNE(VndUltimoErro(), "");
    EXPECT_TRUE(screensNamed("frmParGeral").isEmpty());
    // No dialog, half-built screen or override cursor outlives the failed call.
    EXPECT_TRUE(dialogs->waitHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    TestServer other;
    useServer(other);
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    EXPECT_NE(mainScreen(), nullptr);
    EXPECT_STREQ(VndUltimoErro(), "");
}

// Opens a modal screen through `open`, runs `inspect` on it while it is shown, and closes it.
void whileShown(const std::function<int()>& open, const std::function<void(QWidget&)>& inspect) {
    // Registered before open() because the modal screen runs inside that call; an ASSERT here
    // leaves only this helper, and the test goes on.
    ScreenDriver::onNextModal(inspect);
    ASSERT_EQ(open(), VND_OK) << VndUltimoErro();
}

TEST_F(ModuleEntryTest, EachCreatorOpensItsScreenModallyWithTitleAndCode) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    struct Case {
        std::function<int()> open;
        const char* title;
        const char* code;
    };
    const Case cases[] = {
        {CriaAutoProd, "Alteração Automática", "Vnd08601"},
        {CriaCadAutoCons, "Alteração Automática do Consumidor", "Vnd08602"},
        {CriaCadAutImp, "Cadastramento Automático", "VND08605"},
        {CriaExportImp, "Exportação de Imposto", "VND08606"},
        {criaAtuaCaixa, "Atualização Automática Caixa", "VND08609"},
        {CriaRelParametro, "Relatório Parâmetros do Gestão de Vendas", "Vnd08611"},
        {[] { return CriaImpAliqIBPT("0001", "MATRIZ"); }, "Importação Alíquotas IBPT", "VND08613"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Kept empty if the screen never shows or has no lblCodTela, so the comparisons below
        // fail.
        std::optional<QString> title;
        std::optional<QString> code;
        // Starts true so that a screen never shown also fails the check.
        bool hourglassWhileShown = true;
        whileShown(c.open, [&](QWidget& window) {
            title = window.windowTitle();
            if (auto* label = window.findChild<QLabel*>("lblCodTela")) code = label->text();
            hourglassWhileShown = QApplication::overrideCursor() != nullptr;
        });
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(code, c.code);
        // The hourglass of the call covers the creation only: the user works in the screen
        // with the normal cursor, and none is left behind when the call returns.
        EXPECT_FALSE(hourglassWhileShown);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ModuleEntryTest, ReportAndIbptImportScreensAreNewOnEveryCall) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    const std::function<int()> creators[] = {CriaRelParametro,
                                             [] { return CriaImpAliqIBPT("0001", "MATRIZ"); }};
    for (const auto& open : creators) {
        // Starts true so that a second screen never shown fails too.
        bool markedBefore = true;
        // The first screen gets a mark; a second screen that is the same object would still carry
        // it.
        whileShown(open, [](QWidget& window) { window.setProperty("vndVisto", true); });
        whileShown(open,
                   [&](QWidget& window) { markedBefore = window.property("vndVisto").isValid(); });
        EXPECT_FALSE(markedBefore);
    }
}

TEST_F(ModuleEntryTest, IbptImportShowsTheBranchCodeThenItsName) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    QString branch;
    bool readOnly = false;
    whileShown([] { return CriaImpAliqIBPT("0001", "MATRIZ"); },
               [&](QWidget& window) {
                   // The screen is expected to have edtFilial; its text joins code and name with "
                   // - ".
                   auto* edit = window.findChild<QLineEdit*>("edtFilial");
                   branch = edit->text();
                   readOnly = edit->isReadOnly();
               });
    EXPECT_EQ(branch, "0001 - MATRIZ");
    EXPECT_TRUE(readOnly);
}

TEST_F(ModuleEntryTest, AGuardedSatelliteCalledWhileOpenIsOnlyBroughtForward) {
    ASSERT_EQ(IniProc(), VND_OK) << VndUltimoErro();
    // Stays -1 if the screen never shows.
    int inner = -1;
    qsizetype open = 0;
    whileShown(CriaAutoProd, [&](QWidget&) {
        // The same creator called again from inside its own open modal screen must succeed without
        // a second one.
        inner = CriaAutoProd();
        // One frmAutoProd while the inner call is done shows it opened no second copy.
        open = screensNamed("frmAutoProd").size();
    });
    EXPECT_EQ(inner, VND_OK);
    EXPECT_EQ(open, 1);
}

}  // namespace
}  // namespace vnd
