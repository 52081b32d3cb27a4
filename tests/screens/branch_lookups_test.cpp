// The code lookups of the "Filial" tab through the real screen and server: every code of the
// branch row padded, looked up and named on leaving its edit, refused with its own message,
// picked from its search list; the default client chosen by tax number; the product family
// list and check.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>

#include "branch_fixture_support.h"
#include "framework/controls/btn_pesquisa.h"
#include "framework/lookup/tab_page.h"

namespace vnd::testing {
namespace {

// One code lookup of the branch row, with a code of its table seeded below.
struct Lookup {
    const char* codeEdit;
    const char* nameEdit;
    const char* button;
    // Column of cdsPARAVEND that holds the code after a lookup or pick.
    const char* codeField;
    // Column of cdsPARAVEND given the name found by the lookup.
    const char* nameField;
    // Column of the search list matched when picking. It may differ from codeField, as
    // CDFAMILISALD does for CDFAMISALDPADR.
    const char* listCodeField;
    const char* typed;  // typed for the seeded code
    const char* code;   // the seeded code, as stored
    const char* name;
    const char* unknown;  // a code of no row (for the price table and register: another branch's)
    // Exact text of the refusal shown for the unknown code.
    const char* message;
    std::vector<int> waits;  // wait animations of one check
};

// Each entry matches a row seeded by the fixture constructor. Typing "1" must come back padded to
// the stored width: "0000000001" for the cost centre, "01" for the consumer type, "001" for the
// price table.
const Lookup kLookups[] = {
    {"dbeCDCCUSCLIE",
     "dbeNMCCUSCLIE",
     "btnCentroCusto",
     "CDCCUSCLIE",
     "NMCCUSCLIE",
     "CDCCUSCLIE",
     "1",
     "0000000001",
     "Centro Administrativo",
     "2",
     "Centro de custo não cadastrado para o cliente informado.",
     {}},
    {"dbeCDTIPOCONS",
     "dbeNMTIPOCONS",
     "btnTipoConsumidor",
     "CDTIPOCONS",
     "NMTIPOCONS",
     "CDTIPOCONS",
     "1",
     "01",
     "Funcionário",
     "9",
     "Tipo consumidor não cadastrado.",
     {}},
    {"dbeCDOPERADOR",
     "dbeNMOPERADOR",
     "btnOperador",
     "CDOPERADOR",
     "NMOPERADOR",
     "CDOPERADOR",
     "1",
     "000000000001",
     "Operador Padrão",
     "77",
     "Operador não cadastrado.",
     {}},
    {"dbeCdFamiSaldPadr",
     "dbeNmFamiProdPadr",
     "btnFamiProdPadr",
     "CDFAMISALDPADR",
     "NMFAMILISALD",
     "CDFAMILISALD",
     "1",
     "001",
     "Bebidas",
     "2",
     "Família de Produtos não cadastrada para a filial.",
     {1}},
    {"dbeCDTABEPREC",
     "dbeNMTABEPREC",
     "btnTabelaPreco",
     "CDTABEPREC",
     "NMTABEPREC",
     "CDTABEPREC",
     "1",
     "001",
     "Balcão",
     "2",
     "Tabela de preço não cadastrada.",
     {}},
    {"dbeCDTIPORETI",
     "dbeNMTIPORETI",
     "btnTipoReti",
     "CDTIPORETI",
     "NMTIPORETI",
     "CDTIPORETI",
     "1",
     "01",
     "Retirada Loja",
     "9",
     "Tipo de retirada não cadastrado.",
     {6}},
    {"dbeCDSETOR",
     "dbeNMSETOR",
     "btnSetor",
     "CDSETOR",
     "NMSETOR",
     "CDSETOR",
     "1",
     "0001",
     "Salão",
     "9",
     "Setor não cadastrado.",
     {6}},
    {"dbeCDGRPRODPDV",
     "dbeNMGRUPPRODPDV",
     "btnGrupoProdPDV",
     "CDGRPRODPDV",
     "NMGRUPPROD",
     "CDGRUPPROD",
     "1",
     "0000000001",
     "Bebidas e Sucos",
     "9",
     "Grupo de Produto não cadastrado.",
     {}},
    {"dbeCDCAIXANOCASH",
     "dbeNMCAIXANOCASH",
     "btnCDCAIXANOCASH",
     "CDCAIXANOCASH",
     "NMCAIXANOCASH",
     "CDCAIXA",
     "1",
     "001",
     "CAIXA 01",
     "2",
     "Caixa não cadastrado para a filial informada.",
     {}},
    {"dbeCDVERBAPADRAO",
     "dbeNMVERBAPADRAO",
     "btnCDVERBAPADRAO",
     "CDVERBAPADRAO",
     "NMVERBA",
     "CDVERBA",
     "1",
     "001",
     "Verba Padrão",
     "9",
     "Verba de consumo não cadastrada.",
     {6}},
    {"dbeCDLOCALPADRAO",
     "dbeNMLOCALPADRAO",
     "btnCDLOCALPADRAO",
     "CDLOCALPADRAO",
     "NMLOCAL",
     "CDLOCAL",
     "1",
     "001",
     "Refeitório",
     "9",
     "Local de consumo não cadastrado.",
     {6}},
};

class BranchLookupsTest : public BranchFixture {
protected:
    BranchLookupsTest() {
        // The second cost centre, price table, family link and register are seeded under the other
        // client or branch 0002. This is why codes like 2 exist in their tables but must still be
        // refused for branch 0001. Series 2 is seeded with other inscriptions than series 1.
        server.seed(
            "INSERT INTO CCUSCLIE (CDCLIENTE, CDCCUSCLIE, NMCCUSCLIE) VALUES "
            "('000000000000000000001', '0000000001', 'Centro Administrativo'),"
            "('000000000000000000002', '0000000002', 'Centro da Consumidora');"
            "INSERT INTO TIPOCONS (CDTIPOCONS, NMTIPOCONS) VALUES ('01', 'Funcionário');"
            "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES "
            "('000000000001', 'Operador Padrão');"
            "INSERT INTO FAMILISALD (CDFAMILISALD, NMFAMILISALD) VALUES ('001', 'Bebidas'), "
            "('002', 'Lanches');"
            "INSERT INTO FAMILISALDFILI (CDFILIAL, CDFAMILISALD) VALUES ('0001', '001'), "
            "('0002', '002');"
            "INSERT INTO TABEPREC (CDFILIAL, CDTABEPREC, NMTABEPREC) VALUES "
            "('0001', '001', 'Balcão'), ('0002', '002', 'Atacado');"
            "INSERT INTO SERIENF (CDEMPRESA, CDINSCESTA, CDINSCMUNI, CDSERIE, DSSERIE) VALUES "
            "('01', '110042490114', '1234567', '1', 'Série da Matriz'),"
            "('01', '110042490115', '1234568', '2', 'Série do Centro');"
            "INSERT INTO TIPORETI (CDTIPORETI, NMTIPORETI) VALUES ('01', 'Retirada Loja');"
            "INSERT INTO SETOR (CDSETOR, NMSETOR) VALUES ('0001', 'Salão');"
            "INSERT INTO GRUPPROD (CDGRUPPROD, NMGRUPPROD) VALUES ('0000000001', 'Bebidas e "
            "Sucos');"
            "INSERT INTO CAIXA (CDFILIAL, CDCAIXA, NMCAIXA, IDTPEMISSAOVENDALO) "
            "VALUES ('0002', '002', 'CAIXA CENTRO 2', 'NFC');"
            "INSERT INTO VERBACONS (CDVERBA, NMVERBA) VALUES ('001', 'Verba Padrão');"
            "INSERT INTO LOCALCONS (CDLOCAL, NMLOCAL) VALUES ('001', 'Refeitório');");
    }

    // Every test works on branch 0001's row, loaded on the default host values.
    void open() {
        openScreen();
        openBranch(QStringLiteral("0001"));
    }
    // Makes the sub-tab holding the control current.
    void goToPageOf(const char* control) {
        QWidget* page = fw::tabPageOf(&driver->control(QString::fromLatin1(control)));
        ASSERT_NE(page, nullptr) << control;
        driver->goToTab(page->objectName());
    }
    void edit() { driver->click(QStringLiteral("sbtAlterar")); }
    void cancel() { driver->click(QStringLiteral("sbtCancelar")); }
};

// Each lookup goes through the same three steps on one row: a known code, then an unknown one,
// then an empty one. A cancel at the end returns to Browse for the next edit().
TEST_F(BranchLookupsTest, EachCodeIsPaddedNamedRefusedWithItsMessageOrLeftEmpty) {
    open();
    for (const Lookup& l : kLookups) {
        SCOPED_TRACE(l.codeEdit);
        goToPageOf(l.codeEdit);
        edit();
        // The wait kinds recorded so far, so that only this lookup's wait animations are compared
        // below.
        const std::size_t waitsBefore = dialogs->waitKinds().size();
        driver->type(l.codeEdit, l.typed);
        driver->leave();
        driver->expectNoMessage();
        EXPECT_EQ(paravendText(l.codeField), l.code);
        EXPECT_EQ(paravendText(l.nameField), l.name);
        driver->expectText(l.nameEdit, l.name);
        const std::vector<int> waits = dialogs->waitKinds();
        // The slice from waitsBefore to the end holds just this check's waits. It must equal the
        // table's list, which is empty for lookups that show none.
        EXPECT_EQ(std::vector<int>(waits.begin() + std::ptrdiff_t(waitsBefore), waits.end()),
                  l.waits);
        EXPECT_TRUE(dialogs->waitHidden());

        driver->type(l.codeEdit, l.unknown);
        // Typing alone already clears the name; the field is not checked until it is left.
        EXPECT_EQ(paravendText(l.nameField), "") << "no name beside a code not checked";
        driver->leave();
        driver->expectMessage(l.message);
        driver->expectFocus(l.codeEdit);
        // The refusal keeps the row in Edit with the focus on the code, so the user can correct
        // it.
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);

        // An empty code is accepted silently and clears both code and name.
        driver->type(l.codeEdit, "");
        driver->leave();
        driver->expectNoMessage();
        EXPECT_EQ(paravendText(l.codeField), "");
        EXPECT_EQ(paravendText(l.nameField), "");
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
        // Discards this lookup's edits, so the next loop's edit() starts from the stored row in
        // Browse.
        cancel();
    }
}

// No edit() here: the pick itself puts the Browse row into Edit before copying code and name.
TEST_F(BranchLookupsTest, APickInBrowseStateEditsTheRowAndCopiesCodeAndName) {
    open();
    for (const Lookup& l : kLookups) {
        SCOPED_TRACE(l.codeEdit);
        goToPageOf(l.codeEdit);
        driver->pick(l.button, l.listCodeField, l.code);
        ScreenDriver::expectState(paravend(), RecordSetState::Edit);
        EXPECT_EQ(paravendText(l.codeField), l.code);
        EXPECT_EQ(paravendText(l.nameField), l.name);
        driver->expectNoMessage();
        cancel();
    }
}

TEST_F(BranchLookupsTest, TheSeriesOfTheBranchsCompanyAreNamedAndAnUnknownOneIsAccepted) {
    open();
    goToPageOf("dbeCDSERIE");
    edit();
    struct Case {
        const char* typed;
        const char* description;
    };
    // The three cases run in order on one edit: series 1 gets its description, series 2 is
    // accepted with none, and an empty code clears both.
    for (const Case& c : {Case{"1", "Série da Matriz"}, Case{"2", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.typed);
        driver->type(QStringLiteral("dbeCDSERIE"), c.typed);
        driver->leave();
        driver->expectNoMessage();
        // CDSERIE keeps exactly what was typed, unlike the codes of kLookups, which are padded.
        EXPECT_EQ(paravendText("CDSERIE"), c.typed) << "a series is not padded";
        EXPECT_EQ(paravendText("DSSERIE"), c.description);
        driver->expectText(QStringLiteral("dbeDSSERIE"), QString::fromUtf8(c.description));
    }
}

TEST_F(BranchLookupsTest, TheClientIsChosenByTaxNumberAndSaved) {
    open();
    goToPageOf("medNRINSJURCLIE");
    driver->type(QStringLiteral("medNRINSJURCLIE"), QStringLiteral("52998224725"));
    // Typing alone, before leaving, already puts the row into Edit.
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    driver->leave();
    driver->expectNoMessage();
    // 52998224725 is the tax number of client 000000000000000000002. On leaving, the client is
    // found and the number is shown with its mask.
    EXPECT_EQ(paravendText("CDCLIENTE"), "000000000000000000002");
    driver->expectText(QStringLiteral("dbeNMRAZSOCCLIE"), QStringLiteral("MARIA CONSUMIDORA"));
    driver->expectText(QStringLiteral("medNRINSJURCLIE"), QStringLiteral("529.982.247-25"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    EXPECT_EQ(stored("SELECT CDCLIENTE FROM PARAVEND WHERE CDFILIAL = '0001'"),
              "000000000000000000002");

    // A tax number of no client is refused on leaving, and the focus stays in the field.
    driver->type(QStringLiteral("medNRINSJURCLIE"), QStringLiteral("99999999999"));
    driver->leave();
    driver->expectMessage(QStringLiteral("Cliente não cadastrado."));
    driver->expectFocus(QStringLiteral("medNRINSJURCLIE"));

    // An empty tax number is accepted on confirm, stores a null client and returns the row to
    // Browse.
    driver->type(QStringLiteral("medNRINSJURCLIE"), QString());
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    ScreenDriver::expectState(paravend(), RecordSetState::Browse);
    EXPECT_EQ(stored("SELECT CDCLIENTE FROM PARAVEND WHERE CDFILIAL = '0001'"), "<null>");
}

TEST_F(BranchLookupsTest, StoredCodesNoLongerValidAreRefusedWhenConfirmedFromAnotherSubTab) {
    // An operator that is gone, and a family of the other branch.
    server.seed(
        "UPDATE PARAVEND SET CDOPERADOR = '000000000077', CDFAMISALDPADR = '002' "
        "WHERE CDFILIAL = '0001'");
    open();
    goToPageOf("dbeCDTABEPREC");
    edit();
    driver->type(QStringLiteral("dbeCDTABEPREC"), QStringLiteral("1"));
    // Confirm checks every stored code, not just the one edited. It switches to the sub-tab of the
    // first failing control so that control is visible and focused.
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectMessage(QStringLiteral("Operador não cadastrado."));
    EXPECT_TRUE(driver->control(QStringLiteral("dbeCDOPERADOR")).isVisible());
    driver->expectFocus(QStringLiteral("dbeCDOPERADOR"));

    driver->type(QStringLiteral("dbeCDOPERADOR"), QString());
    driver->click(QStringLiteral("sbtConfirmar"));
    // With the operator cleared, the next failing check is the family; the operator is checked
    // before it.
    driver->expectMessage(QStringLiteral("Família de Produtos não cadastrada para a filial."));
    EXPECT_TRUE(driver->control(QStringLiteral("dbeCdFamiSaldPadr")).isVisible());
    driver->expectFocus(QStringLiteral("dbeCdFamiSaldPadr"));
    ScreenDriver::expectState(paravend(), RecordSetState::Edit);
    // Nothing was saved while a check failed, so the price table is still null on the server.
    EXPECT_EQ(stored("SELECT CDTABEPREC FROM PARAVEND WHERE CDFILIAL = '0001'"), "<null>");

    driver->type(QStringLiteral("dbeCdFamiSaldPadr"), QStringLiteral("1"));
    driver->click(QStringLiteral("sbtConfirmar"));
    driver->expectNoMessage();
    // The two columns are concatenated so one query checks both: '001' and '001'.
    EXPECT_EQ(stored("SELECT CDTABEPREC || CDFAMISALDPADR FROM PARAVEND WHERE CDFILIAL = '0001'"),
              "001001");
}

TEST_F(BranchLookupsTest, AFamilyListThatCannotBeLoadedIsReportedAndLeftEmpty) {
    open();
    goToPageOf("dbeCdFamiSaldPadr");
    // A successful pick first fills the list with rows. The cancel then returns the row to Browse.
    driver->pick(QStringLiteral("btnFamiProdPadr"), QStringLiteral("CDFAMILISALD"),
                 QStringLiteral("001"));
    cancel();
    driver->expectNoMessage();
    // Clears what was recorded so far, so the count below covers only the failed load.
    dialogs->clearRecord();
    // With the server stopped, loading the family list fails.
    server.stop();
    driver->click(QStringLiteral("btnFamiProdPadr"));
    // Exactly one message is shown, and it is not empty; the test does not check its wording.
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_FALSE(dialogs->messages().front().isEmpty());
    for (const fw::ScriptedDialogs::Shown& shown : dialogs->shown()) {
        EXPECT_NE(shown.kind, fw::ScriptedDialogs::Kind::SearchList);
    }
    EXPECT_EQ(
        driver->control<fw::TBtnPesquisa>(QStringLiteral("btnFamiProdPadr")).list()->rowCount(), 0);
    EXPECT_TRUE(dialogs->waitHidden());
    ScreenDriver::expectState(paravend(), RecordSetState::Browse);
}

}  // namespace
}  // namespace vnd::testing
