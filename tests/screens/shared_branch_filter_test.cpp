// The branch filter every tab with rows of one branch uses, on a small page of its own with the
// messages of a tab that is not "Filial": the filter shows the tab's texts, closes the tab's
// rows when it is entered or changed, and tells the tab of a branch found on leaving.

#include "screens/pargeral/shared/branch_filter.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "gateway/abort.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::screens {
namespace {

using testing::ScreenDriver;

// Creates the widget as a child of the page, sets its object name and appends it to the page's
// layout. The driver finds controls by object name, so the names must match the ones the tests
// use.
template <class Widget>
Widget* add(QWidget* page, const char* name) {
    auto* widget = new Widget(page);
    widget->setObjectName(name);
    page->layout()->addWidget(widget);
    return widget;
}

// Two branches are seeded, "0001" MATRIZ and "0002" LOJA. The page is named as a non-"Filial" tab,
// and the filter is given that tab's LOJA_ message keys.
class BranchFilterTest : public testing::ScreenFixture {
protected:
    BranchFilterTest() {
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), ('0002', 'LOJA')");
        page.setObjectName("tshParLoja");
        // The layout has to exist before add() is called, since add() appends to page->layout().
        new QVBoxLayout(&page);
        code = add<QLineEdit>(&page, "medFilialLoja");
        name = add<QLineEdit>(&page, "edtNmFilialLoja");
        auto* search = add<fw::TBtnPesquisa>(&page, "btnFilialLoja");
        // A control outside the filter, so that moving the focus into and out of the filter can be
        // driven.
        add<QLineEdit>(&page, "edtOutro");
        // closeRows only counts its calls. branchChosen records filter->required() at the moment
        // of the callback, so `chosen` holds the code the filter reports on leaving.
        filter = new BranchFilter({.codeEdit = code,
                                   .nameEdit = name,
                                   .searchButton = search,
                                   .messages = &messages,
                                   .notFoundKey = QStringLiteral("LOJA_FILNCAD"),
                                   .requiredKey = QStringLiteral("LOJA_FILINF"),
                                   .closeRows = [this] { ++closed; },
                                   .branchChosen = [this] { chosen.push_back(filter->required()); }});
        driver = std::make_unique<ScreenDriver>(page, *dialogs);
    }

    // Declared before `page` and `filter` because the filter keeps a pointer to this table. The
    // table is written as "KEY|text" lines.
    fw::TMessages messages{QStringLiteral("LOJA_FILNCAD|Filial da loja não encontrada.\n"
                                          "LOJA_FILINF|Informe a filial das lojas.")};
    QWidget page;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    BranchFilter* filter = nullptr;
    int closed = 0;
    QStringList chosen;
    std::unique_ptr<ScreenDriver> driver;
};

TEST_F(BranchFilterTest, EnteringOrTypingClosesTheRowsAndLeavingWithABranchTellsTheTab) {
    driver->focus("edtOutro");
    // Reset after moving the focus away, so only the entry into the filter is counted.
    closed = 0;
    driver->focus("medFilialLoja");
    EXPECT_EQ(closed, 1);
    // Set by hand to show that typing a code clears the name shown.
    name->setText("MATRIZ");
    // Typing "2" closes the rows a second time. On leaving, the code is padded to "0002" and the
    // name LOJA is filled in.
    driver->type("medFilialLoja", "2");
    EXPECT_EQ(closed, 2);
    driver->expectText("edtNmFilialLoja", "");
    driver->leave();
    driver->expectText("medFilialLoja", "0002");
    driver->expectText("edtNmFilialLoja", "LOJA");
    EXPECT_EQ(chosen, QStringList{"0002"});
    driver->expectNoMessage();
}

// "9" becomes "0009", which FILIAL lacks, so the tab's LOJA_FILNCAD text appears, the focus stays
// on the code and no branch is reported.
TEST_F(BranchFilterTest, AnUnknownBranchShowsTheTabsMessageAndKeepsTheFocus) {
    driver->type("medFilialLoja", "9");
    driver->leave();
    driver->expectMessage("Filial da loja não encontrada.");
    driver->expectFocus("medFilialLoja");
    driver->expectText("medFilialLoja", "0009");
    EXPECT_TRUE(chosen.isEmpty());
}

// Leaving an empty filter is allowed. Only required() refuses it, throwing Abort after showing
// LOJA_FILINF.
TEST_F(BranchFilterTest, LeavingAnEmptyFilterChecksNothingButALoadNeedsABranch) {
    driver->focus("medFilialLoja");
    driver->leave();
    driver->expectNoMessage();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_THROW(filter->required(), Abort);
    driver->expectMessage("Informe a filial das lojas.");
}

TEST_F(BranchFilterTest, APickShowsTheBranchPicked) {
    driver->pick("btnFilialLoja", "CDFILIAL", "0002");
    driver->expectText("medFilialLoja", "0002");
    driver->expectText("edtNmFilialLoja", "LOJA");
    EXPECT_EQ(filter->required(), "0002");
}

// fillEmpty() fills in the host's branch, which the expectations show as "0001". It returns true
// and takes the focus only when branchLocked is off; when it is on, the code edit is disabled.
TEST_F(BranchFilterTest, AnEmptyFilterTakesTheHostsBranchAndTheFocusWhenTheOperatorMayChangeIt) {
    struct Case {
        bool restricted;
        bool focused;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.restricted);
        fw::HostValues values = defaultHostValues();
        values.branchLocked = c.restricted;
        fw::setHostValues(values);
        // Each case starts with an empty code and the focus elsewhere.
        code->clear();
        driver->focus("edtOutro");
        EXPECT_EQ(filter->fillEmpty(), c.focused);
        driver->expectText("medFilialLoja", "0001");
        driver->expectText("edtNmFilialLoja", "MATRIZ");
        EXPECT_EQ(code->isEnabled(), !c.restricted);
        if (c.focused) driver->expectFocus("medFilialLoja");
        // A filter holding a branch is left as it is.
        EXPECT_FALSE(filter->fillEmpty());
        // The locked case disables the code edit, so it is enabled again before the next case.
        code->setEnabled(true);
    }
}

}  // namespace
}  // namespace vnd::screens
