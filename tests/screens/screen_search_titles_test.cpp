// Every search list is titled by what it searches: each search button of the main screen's
// pages and of the satellite screens that have them names its subject, the list a click opens
// carries that name, and the toolbar's search is titled by the tab whose rows it shows.

#include <gtest/gtest.h>

#include <memory>

#include "branch_fixture_support.h"
#include "framework/controls/btn_pesquisa.h"
#include "screens/auxiliary/relparam/frm_rel_param.h"

namespace vnd::testing {
namespace {

using ScreenSearchTitles = BranchFixture;

TEST_F(ScreenSearchTitles, EverySearchButtonNamesWhatItSearches) {
    openScreen();
    auto report = std::make_unique<auxiliary::TfrmRelParam>();
    report->FormCreate();
    int buttons = 0;
    for (const QWidget* root :
         {static_cast<QWidget*>(screen.get()), static_cast<QWidget*>(report.get())}) {
        for (const fw::TBtnPesquisa* button : root->findChildren<fw::TBtnPesquisa*>()) {
            ++buttons;
            EXPECT_FALSE(button->searchTitle().trimmed().isEmpty())
                << button->objectName().toStdString()
                << " opens an untitled search list: give it a Title or a tool tip";
        }
    }
    EXPECT_GT(buttons, 20);
}

// The branch filter's button has no Title of its own: its tool tip names the list.
TEST_F(ScreenSearchTitles, TheSearchListOpenedByAButtonCarriesItsSubject) {
    openScreen();
    driver->goToTab(QStringLiteral("tshParFilial1"));
    dialogs->clearRecord();
    driver->pick(QStringLiteral("btnFilial"), QStringLiteral("CDFILIAL"), QStringLiteral("0002"));
    QStringList titles;
    for (const fw::ScriptedDialogs::Shown& shown : dialogs->shown()) {
        if (shown.kind == fw::ScriptedDialogs::Kind::SearchList) titles << shown.text;
    }
    EXPECT_EQ(titles, QStringList{"Filial"});
    driver->expectText(QStringLiteral("medFilial"), QStringLiteral("0002"));
}

// "Procurar" searches the rows of the current tab, and is titled by the tab's caption.
TEST_F(ScreenSearchTitles, TheToolbarSearchIsTitledByTheCurrentTab) {
    server.seed("INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES ('001', 'BANCO DO BRASIL S.A.')");
    openScreen();
    driver->goToTab(QStringLiteral("tshParBanco"));
    dialogs->clearRecord();
    dialogs->cancel(fw::ScriptedDialogs::Kind::SearchList);
    driver->click(QStringLiteral("sbtProcurar"));
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown().front().kind, fw::ScriptedDialogs::Kind::SearchList);
    EXPECT_EQ(dialogs->shown().front().text, "Banco");
}

}  // namespace
}  // namespace vnd::testing
