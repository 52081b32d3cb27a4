// The "Loja" tab through the real screen and server: every code padded, looked up and named
// on leaving its edit, refused with its own message (the page and the focus on the code, the
// store still in edit); a product typed by its tree code keeps its tree code across a save and
// the next post; the controls that follow their options after a scroll and a cancel; the
// filter closing and reloading the stores.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "framework/controls/edit_mask_support.h"
#include "store_fixture_support.h"

namespace vnd::testing {
namespace {

struct Lookup {
    const char* codeEdit;
    const char* codeField;  // the field the edit shows
    const char* nameField;
    const char* typed;
    const char* code;
    const char* name;
    const char* unknown;  // names no row the lookup may offer
    const char* message;
    const char* keyField = nullptr;  // a product: the product code written beside the tree code
    const char* key = nullptr;
};

const Lookup kLookups[] = {
    {"dbeCDVENDPADRAO", "CDVENDPADRAO", "NMRAZSOCVEN", "7", "0007", "ANA GARCOM", "9",
     "Garçom não cadastrado."},
    {"dbeCDGROBENVMENSP", "CDGROBENVMENSP", "NMOBSERVMSGPROD", "3", "03", "OBS COZINHA", "9",
     "Grupo não cadastrado."},
    // Another branch's price table, stock room and location are unknown here.
    {"dbelCDTABEPREC", "CDTABEPREC", "NMTABEPREC", "5", "005", "BALCAO", "6",
     "Tabela de preço não cadastrada."},
    {"dbeCDALMOXARIFE", "CDALMOXARIFE", "DSALMOXARIFE", "000001", "000001", "ALMOX MATRIZ",
     "000002", "Almoxarifado não cadastrado."},
    // An entry operation type is not offered.
    {"dbeCDTIPOOPERLOJA", "CDTIPOOPER", "NMTIPOOPER", "5", "05", "VENDA", "6",
     "Tipo de Operação não cadastrada."},
    // Table 0006 belongs to another store of the branch.
    {"dbeNrMesaPadrao", "NRMESAPADRAO", "NMMESA", "5", "0005", "MESA CINCO", "6",
     "Mesa não encontrada."},
    // A product out of stock is unknown.
    {"medCDARVCOUVER", "CDARVCOUVER", "NMPRODCOUVER", "10106", "10106", "TAXA ENTREGA", "10199",
     "Produto não cadastrado.", "CDPRODCOUVER", "0000000106"},
};

class StoreLookupsTest : public StoreFixture {
protected:
    void open() {
        openScreen();
        openStore(QStringLiteral("0001"), QStringLiteral("01"));
    }
};

TEST_F(StoreLookupsTest, EachCodeIsPaddedNamedRefusedWithItsMessageOrLeftEmpty) {
    open();
    for (const Lookup& l : kLookups) {
        SCOPED_TRACE(l.codeEdit);
        goToPageOf(l.codeEdit);
        edit();
        driver->type(l.codeEdit, l.typed);
        driver->leave();
        driver->expectNoMessage();
        EXPECT_EQ(lojaText(l.codeField), l.code);
        EXPECT_EQ(lojaText(l.nameField), l.name);
        if (l.keyField) {
            EXPECT_EQ(lojaText(l.keyField), l.key);
        }

        driver->type(l.codeEdit, l.unknown);
        EXPECT_EQ(lojaText(l.nameField), "") << "no name beside a code not checked";
        driver->leave();
        driver->expectMessage(l.message);
        driver->expectFocus(l.codeEdit);
        ScreenDriver::expectState(loja(), RecordSetState::Edit);

        driver->type(l.codeEdit, "");
        driver->leave();
        driver->expectNoMessage();
        EXPECT_EQ(lojaText(l.codeField), "");
        if (l.keyField) {
            EXPECT_EQ(lojaText(l.keyField), "") << "the product goes with its code";
        }
        cancel();
    }
}

TEST_F(StoreLookupsTest, AnUnknownCodeOnAnotherPageRefusesThePostThere) {
    open();
    goToPageOf("dbeNrMesaPadrao");
    edit();
    loja().field("NRMESAPADRAO").setString("6");
    driver->goToTab(QStringLiteral("tshParLojaCon1"));
    confirm();
    driver->expectMessage(QStringLiteral("Mesa não encontrada."));
    driver->expectFocus(QStringLiteral("dbeNrMesaPadrao"));
    ScreenDriver::expectState(loja(), RecordSetState::Edit);
    EXPECT_EQ(stored("SELECT NRMESAPADRAO FROM LOJA WHERE CDFILIAL = '0001' AND CDLOJA = '01'"),
              "0005");
}

TEST_F(StoreLookupsTest, AProductChangedSavedAndRevisitedSurvivesTheNextPost) {
    open();
    edit();
    driver->type(QStringLiteral("medCDARVCOUVER"), QStringLiteral("10106"));
    driver->leave();
    confirm();
    driver->expectNoMessage();
    const std::string coverSql =
        "SELECT CDPRODCOUVER FROM LOJA WHERE CDFILIAL = '0001' AND CDLOJA = '01'";
    EXPECT_EQ(stored(coverSql), "0000000106");

    loja().moveTo(1);
    loja().moveTo(0);
    driver->expectText(QStringLiteral("medCDARVCOUVER"), QStringLiteral("1.01.06"));
    edit();
    driver->click(QStringLiteral("dbcIDUTILNMSEC"));
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(stored(coverSql), "0000000106");
    EXPECT_EQ(lojaText("CDARVCOUVER"), "10106");
}

TEST_F(StoreLookupsTest, UncheckingAnOptionEmptiesItsProductWithItsTreeCodeAndName) {
    open();
    const std::string coverSql =
        "SELECT COALESCE(CDPRODCOUVER, '') FROM LOJA WHERE CDFILIAL = '0001' AND CDLOJA = '01'";
    edit();
    if (lojaText("IDCOUVERART") != "S") driver->click(QStringLiteral("dbcIDCOUVERART"));
    driver->type(QStringLiteral("medCDARVCOUVER"), QStringLiteral("10106"));
    driver->leave();
    confirm();
    driver->expectNoMessage();
    ASSERT_EQ(stored(coverSql), "0000000106");

    edit();
    driver->click(QStringLiteral("dbcIDCOUVERART"));
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(stored(coverSql), "");
    EXPECT_EQ(lojaText("CDARVCOUVER"), "");
    EXPECT_EQ(lojaText("NMPRODCOUVER"), "");
    EXPECT_TRUE(
        fw::maskedText(&driver->control<QLineEdit>(QStringLiteral("medCDARVCOUVER"))).isEmpty());
}

struct Follower {
    const char* box;
    const char* dependant;
};

const Follower kFollowers[] = {
    {"dbcIDCOUVERART", "medCDARVCOUVER"}, {"dbcIDCONSUMAMIN", "medCDARVCONSUF"},
    {"dbcIDUTIVENDPAD", "dbeCDVENDPADRAO"}, {"dbcCupomTroca", "dbePrazoTroca"},
};

TEST_F(StoreLookupsTest, DependentControlsFollowTheStoreShownAndACancel) {
    open();
    auto enabled = [this](const char* name) {
        return driver->control(QString::fromLatin1(name)).isEnabled();
    };
    for (const Follower& f : kFollowers) EXPECT_TRUE(enabled(f.dependant)) << f.dependant;
    loja().moveTo(1);
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.box);
        EXPECT_FALSE(enabled(f.dependant));
        goToPageOf(f.box);
        edit();
        driver->click(QString::fromLatin1(f.box));
        EXPECT_TRUE(enabled(f.dependant));
        cancel();
        EXPECT_FALSE(enabled(f.dependant)) << "a cancel shows the stored option again";
    }
    // The service percentages follow "S" only; the service products an enabled treatment P.
    EXPECT_FALSE(enabled("dbeVRCOMISVENDA"));
    EXPECT_FALSE(enabled("medCdArqProdTaxa"));
    loja().moveTo(0);
    EXPECT_TRUE(enabled("dbeVRCOMISVENDA"));
    EXPECT_TRUE(enabled("medCdArqProdTaxa"));
}

TEST_F(StoreLookupsTest, EnteringTheFilterClosesTheStoresAndLeavingItReloads) {
    open();
    EXPECT_TRUE(comandas().active());
    driver->focus(QStringLiteral("medFilialLoja"));
    EXPECT_FALSE(loja().active());
    EXPECT_FALSE(comandas().active());
    driver->type(QStringLiteral("medFilialLoja"), QStringLiteral("2"));
    driver->leave();
    driver->expectText(QStringLiteral("medFilialLoja"), QStringLiteral("0002"));
    ASSERT_EQ(loja().rowCount(), 1);
    EXPECT_EQ(lojaText("NMLOJA"), "LOJA NORTE");
    EXPECT_EQ(comandas().rowCount(), 0);
}

TEST_F(StoreLookupsTest, OrderOfTheObservationShowsAndStoresItsTwoValues) {
    open();
    auto shown = [this] {
        return driver->control<QComboBox>(QStringLiteral("dbcOrdemImpressao")).currentText();
    };
    EXPECT_EQ(shown(), QStringLiteral("Depois do Produto"));
    loja().moveTo(1);
    EXPECT_EQ(shown(), QStringLiteral("Antes do Produto"));
    edit();
    auto& order = driver->control<QComboBox>(QStringLiteral("dbcOrdemImpressao"));
    order.setCurrentIndex(1);
    emit order.activated(1);
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(stored("SELECT IDPOSOBSPED FROM LOJA WHERE CDFILIAL = '0001' AND CDLOJA = '02'"),
              "D");
}

}  // namespace
}  // namespace vnd::testing
