// "Parâmetros Gerais Produto" through the real screen and server: the products of the last
// level load when the grid is entered, the shown texts of the coded columns, the keys of the
// flag columns (N in "Imprime" groups production printing), a bar code of another product
// refused on leaving its column, the fiscal rule padded to ten digits, and the observation
// limit truncated before it is refused below 1.

#include <gtest/gtest.h>

#include "framework/core/host_values.h"
#include "par_geral_fixture_support.h"

namespace vnd::testing {
namespace {

// A fixture that seeds a branch, the operator, fiscal rule 0000000012 and one level-1 product. It
// also seeds two level-3 products, CAFE and SUCO, whose coded columns differ, so the tests can
// tell their shown texts apart.
class ProductGridTest : public ParGeralFixture {
protected:
    ProductGridTest() {
        fw::HostValues values = defaultHostValues();
        // This operator code matches the OPERADOR row seeded below.
        values.operatorCode = QStringLiteral("000000000001");
        fw::setHostValues(values);
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ');"
            "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('000000000001', 'OPERADOR');"
            "INSERT INTO REGRAFISPDV (CDREGRAFISPDV, NMREGRAFISPDV) VALUES "
            "('0000000012', 'REGRA DOZE');"
            "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDNVPRODUTO, CDBARPRODUTO, "
            "IDPESAPROD, IDIMPPRODUTO, IDIMPRODUVEZ, IDTIPOMEDCASVND, IDTPPRODDEBCONS) VALUES "
            "('0000000001', '1', 'BEBIDAS', 1, NULL, NULL, NULL, NULL, NULL, NULL), "
            "('0000000101', '10101', 'CAFE', 3, '7891000100103', 'S', '1', 'S', '05', 'B'), "
            "('0000000102', '10102', 'SUCO', 3, '7891000100202', 'N', '1', 'S', '99', 'X');");
    }

    // Products load only when the grid is entered, so the fixture opens the product sub-tab and
    // focuses the grid.
    void open() {
        openScreen();
        driver->goToTab(QStringLiteral("tshParProduto1"));
        driver->focus(QStringLiteral("dbgProduto"));
    }
    RecordSet& produto() { return record("cdsPRODUTO"); }
    std::string shown(const char* field) { return produto().field(field).displayText(); }
    // The query is built from test literals only.
    std::string storedOf(const char* column, const char* product) {
        return stored(std::string("SELECT ") + column + " FROM PRODUTO WHERE CDPRODUTO = '" +
                      product + "'");
    }
    void edit() { driver->click(QStringLiteral("sbtAlterar")); }
    void confirm() { driver->click(QStringLiteral("sbtConfirmar")); }
    void cancel() { driver->click(QStringLiteral("sbtCancelar")); }
};

TEST_F(ProductGridTest, LoadsTheLastLevelAndShowsTheCodesAsTexts) {
    open();
    // BEBIDAS is level 1, not the last level, so only CAFE (row 0) and SUCO (row 1) load.
    ASSERT_EQ(produto().rowCount(), 2);
    EXPECT_EQ(shown("CDARVPROD"), "10101");
    EXPECT_EQ(shown("IDPESAPROD"), "Sim");
    EXPECT_EQ(shown("IDIMPRODUVEZ"), "Imprime 1 por vez");
    EXPECT_EQ(shown("IDTIPOMEDCASVND"), "Unidade(s)");
    EXPECT_EQ(shown("IDTPPRODDEBCONS"), "Básico");
    produto().moveTo(1);
    EXPECT_EQ(shown("IDPESAPROD"), "Não");
    // SUCO's measure code '99' has no text in the column's table, so it shows empty.
    EXPECT_EQ(shown("IDTIPOMEDCASVND"), "") << "a code outside the table";
    EXPECT_EQ(shown("IDTPPRODDEBCONS"), "Normal");
}

// The products of the tree's last level whose tree codes the grid holds, in its order.
std::vector<std::string> treeCodes(RecordSet& set) {
    // Walks the cursor through every row, leaving it on the last one.
    std::vector<std::string> codes;
    for (int row = 0; row < set.rowCount(); ++row) {
        set.moveTo(row);
        codes.push_back(set.field("CDARVPROD").asString());
    }
    return codes;
}

using Codes = std::vector<std::string>;

// "Todos" loads every product of the last level (the level typed is kept but not sent);
// "Nível Inicial" those whose tree code starts with the level typed, and an empty level is
// refused with the focus on its edit. Each choice applies on the next entry into the grid.
TEST_F(ProductGridTest, TheFilterChoosesTheProductsLoaded) {
    struct Case {
        const char* radio;
        const char* level;  // typed in medNivelProd before the radio is chosen
        Codes loaded;
        const char* refusal;
    };
    const Case cases[] = {
        {"rbtTodosProd", "", {"10101", "10102", "20101"}, ""},
        {"rbtNivelProd", "101", {"10101", "10102"}, ""},
        {"rbtNivelProd", "2", {"20101"}, ""},
        {"rbtNivelProd", "3", {}, ""},
        {"rbtTodosProd", "2", {"10101", "10102", "20101"}, ""},
        {"rbtNivelProd", "", {}, "Nível deve ser informado."},
    };
    server.seed(
        "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDNVPRODUTO) VALUES "
        "('0000000002', '2', 'COMIDAS', 1), ('0000000201', '20101', 'PAO', 3);");
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.radio) + " " + c.level);
        // Each case first picks "Nível Inicial", so the level edit takes the typed text; then it
        // picks the radio under test.
        driver->click(QStringLiteral("rbtNivelProd"));
        driver->type(QStringLiteral("medNivelProd"), QString::fromLatin1(c.level));
        driver->click(QString::fromLatin1(c.radio));
        EXPECT_FALSE(produto().active()) << "entering the filter closes the products";
        if (*c.refusal) {
            // The refused entry surfaces through the driver as a runtime_error raised while
            // focusing the grid.
            EXPECT_THROW(driver->focus(QStringLiteral("dbgProduto")), std::runtime_error);
            driver->expectMessage(QString::fromUtf8(c.refusal));
            driver->expectFocus(QStringLiteral("medNivelProd"));
            // The products stay closed after a refusal, so the next case starts from a closed grid
            // as well.
            continue;
        }
        driver->focus(QStringLiteral("dbgProduto"));
        driver->expectNoMessage();
        EXPECT_EQ(treeCodes(produto()), c.loaded);
    }
}

// The sub-tab shown again and the toolbar's reload fetch the products again, with the filter.
TEST_F(ProductGridTest, ReturningToTheSubTabAndTheReloadFetchAgain) {
    open();
    driver->click(QStringLiteral("rbtNivelProd"));
    // "1010" matches 10101 and 10102, and later 10103, but never 20101. This shows that both
    // reloads keep the filter.
    driver->type(QStringLiteral("medNivelProd"), QStringLiteral("1010"));
    driver->focus(QStringLiteral("dbgProduto"));
    EXPECT_EQ(treeCodes(produto()), (Codes{"10101", "10102"}));
    server.seed(
        "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDNVPRODUTO) VALUES "
        "('0000000103', '10103', 'CHA', 3), ('0000000201', '20101', 'PAO', 3);");
    // Leaving for the other sub-tab and coming back is what fetches again; the rows added after
    // the first load must appear.
    driver->goToTab(QStringLiteral("tshParProduto2"));
    driver->goToTab(QStringLiteral("tshParProduto1"));
    EXPECT_EQ(treeCodes(produto()), (Codes{"10101", "10102", "10103"}));
    server.seed("DELETE FROM PRODUTO WHERE CDPRODUTO = '0000000103';");
    // The toolbar reload drops CHA, which was deleted on the server after the last fetch.
    driver->click(QStringLiteral("sbtVerificar"));
    driver->expectNoMessage();
    EXPECT_EQ(treeCodes(produto()), (Codes{"10101", "10102"}));
}

TEST_F(ProductGridTest, ChosenTextsStoreTheirCodes) {
    struct Case {
        const char* field;
        const char* text;
        const char* code;
    };
    const Case cases[] = {
        {"IDTIPOMEDCASVND", "Pedaço(s)", "09"},
        {"IDPADEMEDCASVND", "Parte decimal de \"2/3\"", "4"},
        {"IDUNPORCAOVND", "Mililitro", "1"},
        {"IDTPPRODDEBCONS", "Extra", "E"},
        {"IDORIGPRODPR", "Terceiros", "T"},
        {"IDIMPDTEMBALAGEM", "Sim", "1"},
        {"IDIMPRODUVEZ", "Imprime Agrupado", "N"},
        {"IDSOLLOCIMP", "Não", "N"},
    };
    open();
    // The record enters edit once; every choice below changes the same CAFE row.
    edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        driver->chooseInCell(QStringLiteral("dbgProduto"), QString::fromLatin1(c.field),
                             QString::fromUtf8(c.text));
        // The code is written into the field only when the column is left.
        driver->leaveColumn(QStringLiteral("dbgProduto"));
        EXPECT_EQ(produto().field(c.field).asString(), c.code);
    }
    confirm();
    driver->expectNoMessage();
    // Checks two of the codes after confirm, to show they were stored and not only held in the
    // record set.
    EXPECT_EQ(storedOf("IDTIPOMEDCASVND", "0000000101"), "09");
    EXPECT_EQ(storedOf("IDIMPRODUVEZ", "0000000101"), "N");
}

TEST_F(ProductGridTest, NInImprimeGroupsProductionPrintingAndLocksIt) {
    open();
    driver->goToCell(QStringLiteral("dbgProduto"), QStringLiteral("IDIMPPRODUTO"));
    // Typing N in the browsing grid puts the record into edit without Alterar. It stores "2" in
    // IDIMPPRODUTO and forces IDIMPRODUVEZ to "N".
    driver->press(Qt::Key_N);
    ScreenDriver::expectState(produto(), RecordSetState::Edit);
    EXPECT_EQ(produto().field("IDIMPPRODUTO").asString(), "2");
    EXPECT_EQ(produto().field("IDIMPRODUVEZ").asString(), "N");
    driver->goToCell(QStringLiteral("dbgProduto"), QStringLiteral("IDIMPRODUVEZ"));
    // While "Imprime" is N, IDIMPRODUVEZ ignores keys, so S leaves "N".
    driver->press(Qt::Key_S);
    EXPECT_EQ(produto().field("IDIMPRODUVEZ").asString(), "N") << "nothing typed while not printed";
    driver->goToCell(QStringLiteral("dbgProduto"), QStringLiteral("IDPESAPROD"));
    // X is not a key of the weighing flag and leaves CAFE's S. N is accepted.
    driver->press(Qt::Key_X);
    EXPECT_EQ(produto().field("IDPESAPROD").asString(), "S");
    driver->press(Qt::Key_N);
    EXPECT_EQ(produto().field("IDPESAPROD").asString(), "N");
}

TEST_F(ProductGridTest, DigitColumnsAndBarCodesTakeNoOtherCharacters) {
    open();
    edit();
    // Typed letters are dropped one by one, so "1a2" becomes "12".
    driver->typeInCell(QStringLiteral("dbgProduto"), QStringLiteral("CDPROTECLADO"), "1a2");
    driver->leaveColumn(QStringLiteral("dbgProduto"));
    EXPECT_EQ(produto().field("CDPROTECLADO").asString(), "12");
    // A paste containing a letter is rejected whole, leaving the field null rather than "1".
    driver->pasteInCell(QStringLiteral("dbgProduto"), QStringLiteral("QTDIAVALPRODVND"), "1x");
    driver->leaveColumn(QStringLiteral("dbgProduto"));
    EXPECT_TRUE(produto().field("QTDIAVALPRODVND").isNull()) << "a paste with a letter";
    // The space is dropped from the bar code as well.
    driver->typeInCell(QStringLiteral("dbgProduto"), QStringLiteral("CDBARPRODUTO"), "78 9");
    driver->leaveColumn(QStringLiteral("dbgProduto"));
    EXPECT_EQ(produto().field("CDBARPRODUTO").asString(), "789");
}

TEST_F(ProductGridTest, ABarCodeOfAnotherProductIsRefusedOnLeavingItsOwnIsAccepted) {
    open();
    edit();
    // This is SUCO's bar code typed on CAFE's row, so it is refused and the column keeps the
    // focus.
    driver->typeInCell(QStringLiteral("dbgProduto"), QStringLiteral("CDBARPRODUTO"),
                       "7891000100202");
    driver->leaveColumn(QStringLiteral("dbgProduto"));
    driver->expectMessage(QStringLiteral("Código de barra já cadastrado."));
    EXPECT_EQ(driver->currentField(QStringLiteral("dbgProduto")), "CDBARPRODUTO");
    // CAFE's own bar code is not counted as a duplicate.
    driver->typeInCell(QStringLiteral("dbgProduto"), QStringLiteral("CDBARPRODUTO"),
                       "7891000100103");
    driver->leaveColumn(QStringLiteral("dbgProduto"));
    driver->expectNoMessage();
}

TEST_F(ProductGridTest, TheFiscalRuleIsPaddedAndAnUnknownOneRefused) {
    open();
    edit();
    // "12" is padded to ten digits, giving 0000000012, the seeded rule, so no message appears.
    driver->typeInCell(QStringLiteral("dbgProduto"), QStringLiteral("CDREGRAFISPDV"), "12");
    driver->leaveColumn(QStringLiteral("dbgProduto"));
    driver->expectNoMessage();
    EXPECT_EQ(produto().field("CDREGRAFISPDV").asString(), "0000000012");
    // Rule 0000000013 is not seeded, so it is refused and the focus stays on its column.
    driver->typeInCell(QStringLiteral("dbgProduto"), QStringLiteral("CDREGRAFISPDV"), "13");
    driver->leaveColumn(QStringLiteral("dbgProduto"));
    driver->expectMessage(QStringLiteral("Código de regra fiscal não cadastrado."));
    EXPECT_EQ(driver->currentField(QStringLiteral("dbgProduto")), "CDREGRAFISPDV");
}

TEST_F(ProductGridTest, TheObservationLimitIsTruncatedThenRefusedBelowOne) {
    open();
    // Each value is truncated first: "0,5" becomes 0 and is refused like "0" and "-1". The comma
    // is the decimal separator.
    for (const char* refused : {"0", "-1", "0,5"}) {
        SCOPED_TRACE(refused);
        edit();
        produto().field("QTMAXOBSERV").setText(refused);
        confirm();
        driver->expectMessage(
            QStringLiteral("Quantidade de observações deve ser maior que zero ou vazia."));
        ScreenDriver::expectState(produto(), RecordSetState::Edit);
        EXPECT_EQ(driver->currentField(QStringLiteral("dbgProduto")), "QTMAXOBSERV")
            << "the rule's failure focuses its column";
        // Cancel returns the record to browse, so the next iteration's edit starts clean.
        cancel();
    }
    edit();
    produto().field("QTMAXOBSERV").setText("2,7");
    confirm();
    driver->expectNoMessage();
    // "2,7" is stored as 2, truncated rather than rounded to 3.
    EXPECT_EQ(storedOf("QTMAXOBSERV", "0000000101"), "2");
}

}  // namespace
}  // namespace vnd::testing
