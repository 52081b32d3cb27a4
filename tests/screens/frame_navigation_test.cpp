// The tab tree of the main screen, the toolbar for the record set of the current tab, and the
// locks while a record set is edited, through the real screen against the real server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "frame_toolbar_support.h"
#include "framework/controls/data_grid.h"
#include "framework/controls/data_navigator.h"
#include "par_geral_fixture_support.h"

namespace vnd::testing {
namespace {

using screens::ToolbarActions;

// The fixture opens the screen once for each test, after seeding the banks.
class FrameNavigation : public ParGeralFixture {
protected:
    void SetUp() override {
        // Two banks give the navigator a second row to move to, and their names are checked by the
        // label test and the grid test.
        server.seed(
            "INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES ('001', 'BANCO DO BRASIL S.A.');"
            "INSERT INTO BANCO (CDBANCO, NMBANCO) VALUES ('341', 'ITAU UNIBANCO S.A.')");
        // The screen opens only after seeding, so the banks tab loads both rows.
        openScreen();
    }

    // What the toolbar buttons and the navigator offer now.
    ToolbarActions shown() const {
        // Takes a snapshot of every toolbar button plus the navigator, so each check compares the
        // whole toolbar state at once rather than one button at a time.
        return {.include = screen->sbtIncluir->isEnabled(),
                .change = screen->sbtAlterar->isEnabled(),
                .remove = screen->sbtExcluir->isEnabled(),
                .search = screen->sbtProcurar->isEnabled(),
                .reload = screen->sbtVerificar->isEnabled(),
                .cancel = screen->sbtCancelar->isEnabled(),
                .confirm = screen->sbtConfirmar->isEnabled(),
                .navigate = screen->dbnPadrao->isEnabled()};
    }

    // The caption of a tab page in the tab widget that holds it.
    static QString captionOf(QWidget& page) {
        // A QTabWidget keeps its pages inside an internal stacked widget, so the tab widget is the
        // page's grandparent. Anything else yields an empty caption.
        auto* tabs = qobject_cast<QTabWidget*>(page.parentWidget()->parentWidget());
        return tabs ? tabs->tabText(tabs->indexOf(&page)) : QString();
    }

    void expectOnlyCurrentTopLevelTabEnabled() const {
        QTabWidget* tabs = screen->pgcPadrao;
        // Both loops start at index 1, so the first top-level tab's enabled state is never
        // asserted.
        for (int index = 1; index < tabs->count(); ++index) {
            // While editing, the current tab must be enabled and every other checked tab disabled.
            EXPECT_EQ(tabs->isTabEnabled(index), index == tabs->currentIndex())
                << tabs->widget(index)->objectName().toStdString();
        }
    }

    void expectEveryTopLevelTabEnabled() const {
        QTabWidget* tabs = screen->pgcPadrao;
        for (int index = 1; index < tabs->count(); ++index) {
            EXPECT_TRUE(tabs->isTabEnabled(index))
                << tabs->widget(index)->objectName().toStdString();
        }
    }
};

TEST_F(FrameNavigation, NestedSubTabsComeIntoViewUnderTheirTab) {
    struct Case {
        const char* page;
        const char* caption;
        QWidget* topLevel;
    };
    const Case cases[] = {
        {"tshEnvioCupomEmail", "Envio do Cupom Fiscal por E-mail", screen->tshParGeral},
        {"tshParProduto3", "Código Externo do Produto", screen->tshParProduto},
        {"tshFrenteCaixa6", "Frente de Caixa (6)", screen->tshParCaixa},
        {"tshPeriDois", "Periféricos (3)", screen->tshParCaixa},
        {"tshIntegra2", "Parâmetros de Impressão", screen->tshParCaixa},
        {"tshCaixaImp", "Caixas para Importação das Tabelas", screen->tshParCaixa},
        {"tshParCaixa13", "CFe SAT/MFe", screen->tshParCaixa},
        {"tshParLojaCon4", "Frente de Caixa (4)", screen->tshParLoja},
        {"tshInfComanda", "Informações Sobre a Comanda", screen->tshParLoja},
        {"tshClubPetro", "Grupo API ClubPetro", screen->tshTipoCons},
        {"tshTipoConsLoja", "Tipo de Consumidor por Loja", screen->tshTipoCons},
        {"tshRegraFisPdv", "Regra Fiscal - Ref. Tributária", screen->tshParImposto},
        {"tshIntRecFilial", "Filial", screen->tshIntegracaoREC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Going to a nested page must also select the top-level tab that contains it, which the
        // currentWidget check below confirms.
        driver->goToTab(QString::fromLatin1(c.page));
        QWidget& page = driver->control(QString::fromLatin1(c.page));
        // The captions hold accented characters, so they are read as UTF-8, while the ASCII page
        // names use Latin-1.
        EXPECT_EQ(captionOf(page), QString::fromUtf8(c.caption));
        EXPECT_EQ(screen->pgcPadrao->currentWidget(), c.topLevel);
    }
}

TEST_F(FrameNavigation, ToolbarOffersWhatTheRecordSetOfTheCurrentTabAllows) {
    // Single-record parameter tabs offer only change and reload. A list tab also offers search and
    // the navigator.
    const ToolbarActions parameters{.change = true, .reload = true};
    const ToolbarActions list{.change = true, .search = true, .reload = true, .navigate = true};
    const std::pair<const char*, ToolbarActions> cases[] = {
        {"tshGeral1", parameters},          {"tshGeral2", parameters},
        {"tshIntegracaoSite", parameters},  {"tshRotinasAutomaticas", parameters},
        {"tshEnvioCupomEmail", parameters}, {"tshGeral3", parameters},
        {"tshFiscal", parameters},          {"tshParBanco", list},
    };
    for (const auto& [page, browsing] : cases) {
        SCOPED_TRACE(page);
        driver->goToTab(QString::fromLatin1(page));
        EXPECT_EQ(shown(), browsing);
        // During an edit only cancel and confirm are offered and the screen cannot be closed.
        // Cancelling restores exactly the browsing set.
        driver->click(QStringLiteral("sbtAlterar"));
        EXPECT_EQ(shown(), (ToolbarActions{.cancel = true, .confirm = true}));
        EXPECT_FALSE(screen->sbtFechar->isEnabled());
        driver->click(QStringLiteral("sbtCancelar"));
        EXPECT_EQ(shown(), browsing);
        EXPECT_TRUE(screen->sbtFechar->isEnabled());
    }
    // A tab whose record sets are not maintained yet leaves the toolbar without one: nothing
    // may act on the record set of the tab shown before.
    driver->goToTab(QStringLiteral("tshParImposto"));
    // The toolbar is unbound here, not left pointing at the previous tab's record set.
    EXPECT_EQ(screen->dtsPadrao.recordSet(), nullptr);
    EXPECT_EQ(shown(), ToolbarActions{});
}

TEST_F(FrameNavigation, EditingLocksEveryOtherTabUntilConfirmOrCancel) {
    driver->goToTab(QStringLiteral("tshParBanco"));
    driver->click(QStringLiteral("sbtAlterar"));
    expectOnlyCurrentTopLevelTabEnabled();
    // The bank panel is also disabled during the edit and comes back after confirm.
    EXPECT_FALSE(driver->control(QStringLiteral("pnlBanco")).isEnabled());
    driver->click(QStringLiteral("sbtConfirmar"));
    expectEveryTopLevelTabEnabled();
    EXPECT_TRUE(driver->control(QStringLiteral("pnlBanco")).isEnabled());

    driver->goToTab(QStringLiteral("tshGeral3"));
    driver->click(QStringLiteral("sbtAlterar"));
    expectOnlyCurrentTopLevelTabEnabled();
    driver->click(QStringLiteral("sbtCancelar"));
    expectEveryTopLevelTabEnabled();
    // The test ends by moving to a tab that was disabled during the edit.
    driver->goToTab(QStringLiteral("tshParCaixa"));
}

TEST_F(FrameNavigation, NameLabelShowsTheBankOnlyOnTheBanksTab) {
    auto& name = driver->control<QLabel>(QStringLiteral("dbtNome"));
    driver->goToTab(QStringLiteral("tshParBanco"));
    EXPECT_EQ(name.text(), QStringLiteral("BANCO DO BRASIL S.A."));
    // The label follows the navigator's current row: it shows the second seeded bank after one
    // step.
    screen->dbnPadrao->nextButton()->click();
    EXPECT_EQ(name.text(), QStringLiteral("ITAU UNIBANCO S.A."));
    driver->goToTab(QStringLiteral("tshGeral1"));
    // Leaving the banks tab clears the label instead of keeping the last bank's name.
    EXPECT_EQ(name.text(), QString());
}

TEST_F(FrameNavigation, WindowFitsALaptopScreenAndTallPagesScroll) {
    // The size hint must fit a 1366-pixel-wide screen and leave room in height for the host's
    // bars.
    EXPECT_LE(screen->sizeHint().width(), 1366);
    EXPECT_LE(screen->sizeHint().height(), 700) << "room for the host's menu and title bars";
    screen->resize(1300, 640);
    // Events are processed so the resize and layout take effect before the sizes are read.
    QApplication::processEvents();
    EXPECT_LE(screen->width(), 1300);
    EXPECT_LE(screen->height(), 640);
    driver->goToTab(QStringLiteral("tshGeral1"));
    auto& scroll = driver->control<QScrollArea>(QStringLiteral("scbParGeral"));
    // A maximum above zero means the page's content is taller than the viewport, so it is reached
    // by scrolling.
    EXPECT_GT(scroll.verticalScrollBar()->maximum(), 0) << "the page is cut instead of scrolled";
}

TEST_F(FrameNavigation, BankNamesAreReadableInTheGrid) {
    driver->goToTab(QStringLiteral("tshParBanco"));
    auto& grid = driver->control<fw::DataGrid>(QStringLiteral("dbgBanco"));
    // Column 1 holds the name, and it must be at least as wide as the longest seeded name drawn in
    // the grid's font.
    EXPECT_GE(grid.columnWidth(1),
              grid.fontMetrics().horizontalAdvance(QStringLiteral("BANCO DO BRASIL S.A.")));
}

TEST_F(FrameNavigation, ConfirmAndCancelCarryTheCompanionsDeclaredWithTheBoundRecordSet) {
    // Adds a named record set to the screen's data and fills it from the packet, so the test can
    // build record sets the screen does not declare by itself.
    const auto loaded = [this](const char* name, DataPacket packet) -> RecordSet& {
        RecordSet& set = screen->data().addRecordSet(QString::fromLatin1(name));
        set.loadFromPacket(packet);
        return set;
    };
    RecordSet& types = loaded("cdsMestreTeste", {.fields = {{"CDTIPORECE", FieldType::String, 3}},
                                                 .rows = {{std::string("001")}}});
    RecordSet& fees =
        loaded("cdsDetalheTeste",
               {.fields = {{"NRPARCELA", FieldType::Integer, 0}, {"VRTAXA", FieldType::Float, 0}},
                .rows = {{std::int64_t{1}, 2.5}}});
    // The test record set is declared with fees as its companion, so the toolbar's confirm and
    // cancel also act on fees while the toolbar is bound to types.
    screen->declarations().recordSet(
        types,
        {.toolbar = screens::kEditedList, .history = screens::kNoHistory, .companions = {&fees}});
    // The record set is bound after it is declared; binding one that was never declared raises the
    // message checked in the last test.
    screen->dtsPadrao.setRecordSet(&types);

    driver->click(QStringLiteral("sbtAlterar"));
    // Fees is put into edit by the test itself. Confirm posts it along with types, leaving it
    // browsing with 3.0.
    fees.edit();
    fees.field("VRTAXA").setFloat(3.0);
    driver->click(QStringLiteral("sbtConfirmar"));
    ScreenDriver::expectState(fees, RecordSetState::Browse);
    EXPECT_EQ(fees.field("VRTAXA").asFloat(), 3.0);

    driver->click(QStringLiteral("sbtAlterar"));
    fees.edit();
    fees.field("VRTAXA").setFloat(9.0);
    // Cancel discards the companion's pending 9.0, so the value posted earlier, 3.0, remains.
    driver->click(QStringLiteral("sbtCancelar"));
    ScreenDriver::expectState(fees, RecordSetState::Browse);
    EXPECT_EQ(fees.field("VRTAXA").asFloat(), 3.0);

    // The companions go with their own record set only.
    driver->goToTab(QStringLiteral("tshParBanco"));
    // On the banks tab the toolbar is bound to another record set, so its cancel leaves fees in
    // edit. The test then cancels fees itself.
    fees.edit();
    driver->click(QStringLiteral("sbtAlterar"));
    driver->click(QStringLiteral("sbtCancelar"));
    ScreenDriver::expectState(fees, RecordSetState::Edit);
    fees.cancel();
}

TEST_F(FrameNavigation, BindingTheToolbarToAnUndeclaredRecordSetIsAnError) {
    // The record set is added to the data but never declared, so binding it produces the error
    // message.
    RecordSet& undeclared = screen->data().addRecordSet(QStringLiteral("cdsSemDeclaracao"));
    screen->dtsPadrao.setRecordSet(&undeclared);
    driver->expectMessage(
        QStringLiteral("A barra de ferramentas foi ligada a um conjunto de "
                       "registros não declarado: cdsSemDeclaracao"));
}

}  // namespace
}  // namespace vnd::testing
