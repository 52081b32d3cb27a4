// The two per-branch product lists of the "Produto" tab ("Percentual para Cálculo do Preço do
// Produto", "Código Externo do Produto") through the real screen and server: a new row's
// product (repeated, unknown, of an intermediate level) and value checked by the lists' row
// rules with the focus on the column at fault, the percentage's range and decimals, the
// external code's digits, deletes, and the insert action off while the branch edit has the
// focus.

#include <gtest/gtest.h>

#include <QApplication>

#include "framework/core/host_values.h"
#include "par_geral_fixture_support.h"

namespace vnd::testing {
namespace {

struct List {
    const char* page;
    const char* grid;
    const char* branchEdit;
    const char* recordSet;
    const char* table;
    const char* valueField;
};

const List kPercentages{"tshParProduto2", "dbgPercAcrProd", "medFilialProd",
                        "cdsPERCACRPROD", "PERCACRPROD",    "VRPERCPREPRO"};
const List kExternalCodes{"tshParProduto3", "dbgProdExterno", "medFilialProdExterno",
                          "cdsPRODEXTERNO", "PRODEXTERNO",    "CDPRODUTOEXT"};

class ProductListsTest : public ParGeralFixture {
protected:
    ProductListsTest() {
        fw::HostValues values = defaultHostValues();
        values.operatorCode = QStringLiteral("000000000001");
        fw::setHostValues(values);
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), ('0002', 'LOJA');"
            "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('000000000001', 'OPERADOR');"
            "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDNVPRODUTO) VALUES "
            "('0000000001', '1', 'BEBIDAS', '1'), ('0000000011', '101', 'CAFES', '2'), "
            "('0000000101', '10101', 'CAFE', '3'), ('0000000102', '10102', 'SUCO', '3');"
            "INSERT INTO PERCACRPROD (CDFILIAL, CDPRODUTO, VRPERCPREPRO) VALUES "
            "('0001', '0000000101', 5.5), ('0002', '0000000102', 7);"
            "INSERT INTO PRODEXTERNO (CDFILIAL, CDPRODUTO, CDPRODUTOEXT) VALUES "
            "('0001', '0000000101', '123'), ('0002', '0000000102', '456');");
    }

    void open(const List& list) {
        list_ = &list;
        openScreen();
        driver->goToTab(QString::fromLatin1(list.page));
        driver->focus(grid());
    }
    // Closes the screen, for the next case to open it afresh.
    void closeScreen() {
        driver.reset();
        screen.reset();
        dialogs->clearRecord();
    }
    QString grid() const { return QString::fromLatin1(list_->grid); }
    RecordSet& rows() { return record(list_->recordSet); }
    // Inserts a row and types the product's tree code, leaving its column.
    void insert(const char* product) {
        driver->click(QStringLiteral("sbtIncluir"));
        driver->typeInCell(grid(), QStringLiteral("CDARVPROD"), QString::fromLatin1(product));
        driver->leaveColumn(grid());
    }
    void typeValue(const char* value) {
        driver->typeInCell(grid(), QString::fromLatin1(list_->valueField),
                           QString::fromUtf8(value));
    }
    void confirm() { driver->click(QStringLiteral("sbtConfirmar")); }
    void cancel() { driver->click(QStringLiteral("sbtCancelar")); }
    std::string storedValue(const char* branch, const char* product) {
        return stored(std::string("SELECT ") + list_->valueField + " FROM " + list_->table +
                      " WHERE CDFILIAL = '" + branch + "' AND CDPRODUTO = '" + product + "'");
    }
    int listed(const char* branch, const char* product) {
        return std::stoi(stored(std::string("SELECT COUNT(*) FROM ") + list_->table +
                                " WHERE CDFILIAL = '" + branch + "' AND CDPRODUTO = '" + product +
                                "'"));
    }
    bool toolbarOffers(const char* button) {
        return driver->control(QString::fromLatin1(button)).isEnabled();
    }

    const List* list_ = nullptr;
};

// The product typed in a new row, in each list: what leaving its column says, and where the
// focus stays.
TEST_F(ProductListsTest, ANewRowsProductIsLookedUpAndCheckedByTheListsRules) {
    struct Case {
        const List* list;
        const char* product;
        const char* refusal;  // empty: accepted
    };
    const Case cases[] = {
        {&kPercentages, "10101", "Produto já cadastrado"},
        {&kPercentages, "9", "Produto não cadastrado."},
        {&kPercentages, "101", ""},    // any level takes a percentage
        {&kPercentages, "10102", ""},  // listed by another branch only
        {&kExternalCodes, "10101", "Produto já cadastrado"},
        {&kExternalCodes, "101", "Produto não cadastrado."},  // not of the last level
        {&kExternalCodes, "10102", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list->table) + " " + c.product);
        open(*c.list);
        insert(c.product);
        if (*c.refusal) {
            driver->expectMessage(QString::fromUtf8(c.refusal));
            EXPECT_EQ(driver->currentField(grid()), "CDARVPROD");
        } else {
            driver->expectNoMessage();
            EXPECT_FALSE(rows().field("CDPRODUTO").asString().empty());
        }
        ScreenDriver::expectState(rows(), RecordSetState::Insert);
        cancel();
        closeScreen();
    }
}

TEST_F(ProductListsTest, APercentageIsGivenWithinZeroTo999AndKeptWithTwoDecimals) {
    struct Case {
        const char* typed;
        const char* refusal;  // empty: stored
        const char* stored;
        bool refusedOnEntry;  // the cell keeps the value out of the row, before any post
    };
    const Case cases[] = {
        {"0", "Percentual deve ser informado.", "", false},
        {"-1", "O percentual deve estar entre 0,00 e 999,00.", "", true},
        {"999,01", "O percentual deve estar entre 0,00 e 999,00.", "", true},
        {"0,01", "", "0.01", false},
        {"999", "", "999", false},
    };
    open(kPercentages);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        insert("10102");
        typeValue(c.typed);
        confirm();
        if (*c.refusal) {
            driver->expectMessage(QString::fromUtf8(c.refusal));
            EXPECT_EQ(driver->currentField(grid()), "VRPERCPREPRO");
            ScreenDriver::expectState(rows(), RecordSetState::Insert);
            EXPECT_EQ(rows().field("VRPERCPREPRO").isNull(), c.refusedOnEntry);
            cancel();
        } else {
            driver->expectNoMessage();
            EXPECT_EQ(storedValue("0001", "0000000102"), c.stored);
            driver->answer(fw::mrYes);
            driver->click(QStringLiteral("sbtExcluir"));
            driver->expectMessage(QStringLiteral("Confirma exclusão?"));
            EXPECT_EQ(listed("0001", "0000000102"), 0) << "deleted";
        }
    }
}

TEST_F(ProductListsTest, AnExternalCodeIsGivenAndTakesDigitsOnly) {
    open(kExternalCodes);
    insert("10102");
    typeValue("");
    confirm();
    driver->expectMessage(QStringLiteral("O Código Externo deve ser informado!"));
    EXPECT_EQ(driver->currentField(grid()), "CDPRODUTOEXT");
    driver->pasteInCell(grid(), QStringLiteral("CDPRODUTOEXT"), QStringLiteral("7a"));
    driver->typeInCell(grid(), QStringLiteral("CDPRODUTOEXT"), QStringLiteral("7a8"));
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(storedValue("0001", "0000000102"), "78");
}

TEST_F(ProductListsTest, ADeleteTakesTheRowFromItsBranchOnly) {
    open(kExternalCodes);
    ASSERT_EQ(rows().rowCount(), 1);
    EXPECT_TRUE(toolbarOffers("sbtExcluir"));
    driver->answer(fw::mrYes);
    driver->click(QStringLiteral("sbtExcluir"));
    driver->expectMessage(QStringLiteral("Confirma exclusão?"));
    driver->expectNoMessage();
    EXPECT_EQ(listed("0001", "0000000101"), 0);
    EXPECT_EQ(storedValue("0002", "0000000102"), "456") << "another branch's row stays";
}

TEST_F(ProductListsTest, NoNewRowWhileTheBranchEditHasTheFocus) {
    for (const List* list : {&kPercentages, &kExternalCodes}) {
        SCOPED_TRACE(list->table);
        open(*list);
        EXPECT_TRUE(toolbarOffers("sbtIncluir"));
        driver->focus(QString::fromLatin1(list->branchEdit));
        EXPECT_FALSE(toolbarOffers("sbtIncluir"));
        driver->focus(grid());
        EXPECT_TRUE(toolbarOffers("sbtIncluir"));
        closeScreen();
    }
}

}  // namespace
}  // namespace vnd::testing
