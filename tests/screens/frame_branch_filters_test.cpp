// The branch filters of the tabs whose lists depend on a branch: filled with the host's branch
// on entry, and locked to it for an operator restricted to that branch (ModuFili).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "par_geral_fixture_support.h"

namespace vnd::testing {
namespace {

// Object names for one branch filter: the tab page that holds it, the edit with the branch code,
// the edit that shows the branch's name, and the button that opens the branch search. The tests
// look each one up through the driver.
struct Filter {
    const char* page;
    const char* edit;
    const char* name;
    const char* search;
};

// Four tabs share this layout. The client tab's filter starts empty and locked for a free
// operator, so the second test skips it and the third test covers it.
const Filter kFilters[] = {
    {"tshParCaixa", "medFilialCaixa", "edtNmFilialCaixa", "btpCaixa"},
    {"tshParLoja", "medFilialLoja", "edtNmFilialLoja", "btnFilialLoja"},
    {"tshTipoConsLoja", "medFilialTConsL", "edtFilialTConsL", "btnFilialTConsL"},
    {"tshCliente", "medClienFilial", "edtClienFilial", "btnClienFilial"},
};

QString name(const char* text) { return QString::fromLatin1(text); }

class BranchFilters : public ParGeralFixture {
protected:
    // The filters that check the branch on leaving find the host's branch and the one typed.
    BranchFilters() {
        // '0001' MATRIZ is the branch the tests expect every filter to show as the host's branch.
        // '0002' gives a free operator another branch to type.
        server.seed("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), "
                    "('0002', 'FILIAL CENTRO')");
    }

    // The host values are set before the screen opens, because the filters are expected to be
    // filled already when each tab is first entered.
    void openAs(bool restricted) {
        fw::HostValues values = defaultHostValues();
        values.branchLocked = restricted;
        fw::setHostValues(values);
        openScreen();
    }

    bool enabled(const char* control) const { return driver->control(name(control)).isEnabled(); }
};

TEST_F(BranchFilters, RestrictedOperatorFindsEveryFilterFilledAndLocked) {
    openAs(true);
    for (const Filter& f : kFilters) {
        // Each loop pass is labelled with its edit's name, so a failure points to the filter that
        // broke.
        SCOPED_TRACE(f.edit);
        driver->goToTab(name(f.page));
        driver->expectText(name(f.edit), QStringLiteral("0001"));
        driver->expectText(name(f.name), QStringLiteral("MATRIZ"));
        EXPECT_FALSE(enabled(f.edit));
        EXPECT_FALSE(enabled(f.search));
    }
    // The restricted operator cannot switch the client list to all branches: the filter panel is
    // locked and stays on the one-branch radio button.
    EXPECT_FALSE(enabled("panClienFiltro"));
    EXPECT_TRUE(driver->control<QRadioButton>(QStringLiteral("rbtListaCliente")).isChecked());

    // With the branch edit disabled, focus on entry falls to the next control of each tab.
    driver->goToTab(QStringLiteral("tshTipoConsLoja"));
    driver->expectFocus(QStringLiteral("medLojaTConsL"));
    driver->goToTab(QStringLiteral("tshParCaixa"));
    driver->expectFocus(QStringLiteral("dbgCaixa"));
}

TEST_F(BranchFilters, FreeOperatorGetsTheHostBranchToChangeAndKeepsWhatItTyped) {
    openAs(false);
    for (const Filter& f : kFilters) {
        // The page name is compared as std::string, because comparing the const char* directly
        // would compare addresses rather than text.
        if (f.page == std::string("tshCliente")) continue;
        SCOPED_TRACE(f.edit);
        driver->goToTab(name(f.page));
        driver->expectText(name(f.edit), QStringLiteral("0001"));
        driver->expectText(name(f.name), QStringLiteral("MATRIZ"));
        EXPECT_TRUE(enabled(f.edit));
        EXPECT_TRUE(enabled(f.search));
        driver->expectFocus(name(f.edit));
    }

    // A branch typed by the operator survives leaving and returning to the tab instead of being
    // refilled with the host's branch, and on this second entry focus goes to the grid rather than
    // the edit.
    driver->goToTab(QStringLiteral("tshParCaixa"));
    driver->type(QStringLiteral("medFilialCaixa"), QStringLiteral("0002"));
    driver->goToTab(QStringLiteral("tshGeral1"));
    driver->goToTab(QStringLiteral("tshParCaixa"));
    driver->expectText(QStringLiteral("medFilialCaixa"), QStringLiteral("0002"));
    driver->expectFocus(QStringLiteral("dbgCaixa"));
}

TEST_F(BranchFilters, FreeOperatorChoosesTheClientsOfOneBranchWithTheRadioButton) {
    openAs(false);
    driver->goToTab(QStringLiteral("tshCliente"));
    EXPECT_TRUE(enabled("panClienFiltro"));
    // The client branch filter stays empty and locked until the one-branch radio button is
    // clicked, and choosing all clients locks it again.
    driver->expectText(QStringLiteral("medClienFilial"), QString());
    EXPECT_FALSE(enabled("medClienFilial"));
    EXPECT_FALSE(enabled("btnClienFilial"));
    driver->click(QStringLiteral("rbtListaCliente"));
    EXPECT_TRUE(enabled("medClienFilial"));
    EXPECT_TRUE(enabled("btnClienFilial"));
    driver->click(QStringLiteral("rbtTodosCliente"));
    EXPECT_FALSE(enabled("medClienFilial"));
}

}  // namespace
}  // namespace vnd::testing
